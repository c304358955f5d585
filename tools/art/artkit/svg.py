"""SVG building blocks: shapes as text, groups with transforms, and smooth outlines."""
import math

OUTLINE = '#4a3a33'


def _num(v):
    return f'{v:.2f}'.rstrip('0').rstrip('.') if isinstance(v, float) else str(v)


def _attrs(fill=None, stroke=None, width=None, opacity=None, join='round', cap='round', extra=''):
    out = []
    out.append(f'fill="{fill}"' if fill else 'fill="none"')
    if stroke and width:
        out.append(f'stroke="{stroke}" stroke-width="{_num(width)}" stroke-linejoin="{join}" stroke-linecap="{cap}"')
    if opacity is not None and opacity < 1:
        out.append(f'opacity="{_num(opacity)}"')
    if extra:
        out.append(extra)
    return ' '.join(out)


def path(d, fill=None, stroke=None, width=None, opacity=None, **kw):
    return f'<path d="{d}" {_attrs(fill, stroke, width, opacity, **kw)}/>'


def circle(cx, cy, r, fill=None, stroke=None, width=None, opacity=None):
    return f'<circle cx="{_num(cx)}" cy="{_num(cy)}" r="{_num(r)}" {_attrs(fill, stroke, width, opacity)}/>'


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, width=None, opacity=None):
    return (f'<ellipse cx="{_num(cx)}" cy="{_num(cy)}" rx="{_num(rx)}" ry="{_num(ry)}" '
            f'{_attrs(fill, stroke, width, opacity)}/>')


def rect(x, y, w, h, rx=0, fill=None, stroke=None, width=None, opacity=None):
    return (f'<rect x="{_num(x)}" y="{_num(y)}" width="{_num(w)}" height="{_num(h)}" rx="{_num(rx)}" '
            f'{_attrs(fill, stroke, width, opacity)}/>')


def polygon(points, fill=None, stroke=None, width=None, opacity=None):
    pts = ' '.join(f'{_num(x)},{_num(y)}' for x, y in points)
    return f'<polygon points="{pts}" {_attrs(fill, stroke, width, opacity)}/>'


def polyline(points, stroke, width, opacity=None, fill=None):
    pts = ' '.join(f'{_num(x)},{_num(y)}' for x, y in points)
    return f'<polyline points="{pts}" {_attrs(fill, stroke, width, opacity)}/>'


def line(x1, y1, x2, y2, stroke, width, opacity=None):
    return polyline([(x1, y1), (x2, y2)], stroke, width, opacity)


def group(children, transform=None, opacity=None):
    t = f' transform="{transform}"' if transform else ''
    o = f' opacity="{_num(opacity)}"' if opacity is not None and opacity < 1 else ''
    return f'<g{t}{o}>' + ''.join(children) + '</g>'


def tf(x=0, y=0, rotate=0, sx=1, sy=None):
    """Transform text: translate, then rotate (degrees), then scale."""
    parts = []
    if x or y:
        parts.append(f'translate({_num(float(x))} {_num(float(y))})')
    if rotate:
        parts.append(f'rotate({_num(float(rotate))})')
    if sy is None:
        sy = sx
    if sx != 1 or sy != 1:
        parts.append(f'scale({_num(float(sx))} {_num(float(sy))})')
    return ' '.join(parts) or None


def document(width, height, children, background=None):
    bg = [rect(0, 0, width, height, fill=background)] if background else []
    body = ''.join(bg + list(children))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')


def smooth(points, closed=True, tension=1.0):
    """Path data of a smooth curve through the points (Catmull-Rom turned into cubic Béziers)."""
    n = len(points)
    if n < 2:
        return ''
    pts = list(points)
    d = [f'M {_num(float(pts[0][0]))} {_num(float(pts[0][1]))}']
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append('C ' + ' '.join(_num(float(v)) for v in (*c1, *c2, *p2)))
    if closed:
        d.append('Z')
    return ' '.join(d)


def blob(cx, cy, rx, ry, wobble=0.0, count=8, rng=None, rotate=0.0):
    """Closed smooth outline around an ellipse, optionally wobbled by a seeded generator."""
    pts = []
    rad = math.radians(rotate)
    for i in range(count):
        a = 2 * math.pi * i / count
        k = 1.0 + (rng.uniform(-wobble, wobble) if rng and wobble else 0.0)
        x, y = math.cos(a) * rx * k, math.sin(a) * ry * k
        pts.append((cx + x * math.cos(rad) - y * math.sin(rad), cy + x * math.sin(rad) + y * math.cos(rad)))
    return smooth(pts)


def star_points(cx, cy, outer, inner, count=5, rotate=-90.0):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotate + 180.0 * i / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(cx, cy, r, fill='#fffbe8', opacity=None):
    """Four-pointed twinkle."""
    d = (f'M {_num(cx)} {_num(cy - r)} Q {_num(cx + r * 0.15)} {_num(cy - r * 0.15)} {_num(cx + r)} {_num(cy)} '
         f'Q {_num(cx + r * 0.15)} {_num(cy + r * 0.15)} {_num(cx)} {_num(cy + r)} '
         f'Q {_num(cx - r * 0.15)} {_num(cy + r * 0.15)} {_num(cx - r)} {_num(cy)} '
         f'Q {_num(cx - r * 0.15)} {_num(cy - r * 0.15)} {_num(cx)} {_num(cy - r)} Z')
    return path(d, fill=fill, opacity=opacity)


def rounded_poly(points, radius):
    """Path data of a polygon whose corners are rounded by up to radius."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1) or 1
        l2 = math.hypot(*v2) or 1
        r = min(radius, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(('M' if i == 0 else 'L') + f' {_num(float(a[0]))} {_num(float(a[1]))}')
        d.append(f'Q {_num(float(p1[0]))} {_num(float(p1[1]))} {_num(float(b[0]))} {_num(float(b[1]))}')
    d.append('Z')
    return ' '.join(d)
