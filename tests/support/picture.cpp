// The program's BMP resources as pixels, and screen cells matched against them.
#include "tests/support/picture.h"

#include <stdexcept>

#include "resources/resource_table.h"

namespace testsupport {

// Turns BMP resources into packed RGB pixels and compares them exactly with cells of a screenshot.
// ProgramPicture finds and decodes a resource, ToPicture flattens it, and ProgramPictures keeps
// the result by id, so repeated cell checks decode nothing again. CellShows does the comparison
// and IdentifyCell runs it over a list of ids.
Picture ToPicture(const DecodedImage& image) {
    Picture picture{image.width, image.height, {}};
    picture.pixels.reserve(image.indices.size());
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            picture.pixels.push_back(Packed(image.At(x, y)));
    }
    return picture;
}

DecodedImage ProgramPicture(int id) {
    const auto bytes = FindProgramResource(kBitmapResourceType, id);
    if (bytes.empty())
        throw std::runtime_error("no BITMAP resource " + std::to_string(id));
    return DecodeBmpFile(bytes);
}

const Picture& ProgramPictures::Get(int id) {
    auto found = decoded.find(id);
    if (found == decoded.end()) {
        // Looked up first because ProgramPicture throws for a missing id; here that id gets an
        // empty picture, which is kept as well.
        const bool present = !FindProgramResource(kBitmapResourceType, id).empty();
        found = decoded.emplace(id, present ? ToPicture(ProgramPicture(id)) : Picture{}).first;
    }
    // References into a std::map stay valid when further pictures are added.
    return found->second;
}

bool CellShows(const Picture& screen, int left, int top, const Picture& glyph, int w, int h) {
    // A smaller picture cannot fill the cell, and this also keeps glyph.At within its pixels.
    if (glyph.width < w || glyph.height < h)
        return false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Contains must come before At: a cell that reaches past the screen's edge is a
            // mismatch, not a read outside the pixels.
            if (!screen.Contains(left + x, top + y) ||
                screen.At(left + x, top + y) != glyph.At(x, y)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<int> IdentifyCell(ProgramPictures& pictures, const Picture& screen, int left, int top,
                                int w, int h, std::span<const int> candidateIds) {
    // The order of the ids decides when more than one picture matches.
    for (int id : candidateIds) {
        if (CellShows(screen, left, top, pictures.Get(id), w, h))
            return id;
    }
    return std::nullopt;
}

std::string GlyphName(std::optional<int> id) {
    if (!id)
        return "no glyph";
    const int v = *id;
    if (v >= 132 && v <= 141)
        return "small yellow " + std::to_string(v - 132);
    if (v == 142)
        return "small yellow cross";
    if (v >= 143 && v <= 152)
        return "small cyan " + std::to_string(v - 143);
    if (v == 153)
        return "small cyan cross";
    if (v >= 154 && v <= 163)
        return "big yellow " + std::to_string(v - 154);
    if (v >= 164 && v <= 173)
        return "big red " + std::to_string(v - 164);
    if (v == 174)
        return "big blank";
    if (v == 175)
        return "small blank";
    return "picture " + std::to_string(v);
}

}  // namespace testsupport
