// Rasterises the art kit's SVG sources to PNG files.
// Reads lines "<svg path> <png path> <width> <height>" from standard input or from the file
// given as the only argument, and writes each picture at that pixel size.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {
// Prints the reason for a failure itself, so the caller only has to count the result.
bool RasteriseOne(const std::string& svgPath, const std::string& pngPath, int width, int height) {
    SDL_RWops* source = SDL_RWFromFile(svgPath.c_str(), "rb");
    if (!source) {
        std::fprintf(stderr, "cannot open %s: %s\n", svgPath.c_str(), SDL_GetError());
        return false;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    // The sized loader leaves the stream open, so it is closed here, before the null test, to
    // cover a failed load too.
    SDL_RWclose(source);
    if (!surface) {
        std::fprintf(stderr, "cannot draw %s: %s\n", svgPath.c_str(), IMG_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!saved) std::fprintf(stderr, "cannot write %s: %s\n", pngPath.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

// A bad line or a failed picture does not stop the run; it only turns the exit code to 1, while an
// empty list gives 0.
int RasteriseAll(std::istream& jobs) {
    int failures = 0;
    int done = 0;
    std::string line;
    while (std::getline(jobs, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string svgPath, pngPath;
        int width = 0, height = 0;
        // Fields are split at whitespace, so a path cannot contain blanks; "a.svg a.png 64" fails
        // for want of a height, and "a.svg a.png 64 0" for a height of zero.
        if (!(fields >> svgPath >> pngPath >> width >> height) || width <= 0 || height <= 0) {
            std::fprintf(stderr, "bad job line: %s\n", line.c_str());
            ++failures;
            continue;
        }
        if (RasteriseOne(svgPath, pngPath, width, height)) ++done; else ++failures;
    }
    if (failures > 0) std::fprintf(stderr, "raster: %d pictures written, %d failed\n", done, failures);
    return failures == 0 ? 0 : 1;
}
}  // namespace

// Exit code 2 means that no job was tried, as against 1 for jobs that failed.
int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: raster [job list]\n");
        return 2;
    }
    if (argc == 2) {
        std::ifstream jobs(argv[1]);
        if (!jobs) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 2;
        }
        return RasteriseAll(jobs);
    }
    return RasteriseAll(std::cin);
}
