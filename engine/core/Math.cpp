/*
 * Parses HTML colours and does the 2D transform arithmetic: building a matrix, combining two and
 * inverting one.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

bool Color::TryParseHtml(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour. "#FF800040" fills in 255, 128, 0
    // and 64, or about 1, 0.5, 0 and 0.25.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned x = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = text[1 + i * 2 + k];
            int d = (ch >= '0' && ch <= '9') ? ch - '0'
                    : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                    : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
            if (d < 0) return false;
            x = x * 16 + static_cast<unsigned>(d);
        }
        v[i] = x;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// Scale applies first, then rotation, then translation: at 90 degrees with scale 2, the point (1,
// 0) goes to (0, 2) before t is added.
Affine2D Affine2D::FromTRS(Vector3 t, float rotZDeg, Vector3 s) {
    float r = rotZDeg * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    Affine2D m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = t.x;
    m.ty = t.y;
    m.tz = t.z;
    return m;
}

// The product applies o first and then this matrix, so a parent's matrix stands to the left of its
// child's.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    m.tz = tz + o.tz;
    return m;
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    Affine2D m;
    // A scale of about zero cannot be undone; the result is then the identity.
    if (std::fabs(det) < 1e-12f) return m;
    float id = 1.0f / det;
    m.a = d * id;
    m.b = -b * id;
    m.c = -c * id;
    m.d = a * id;
    // Built from the entries inverted just above, so it has to follow them.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    m.tz = -tz;
    return m;
}

}  // namespace engine
