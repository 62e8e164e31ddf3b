// orbel-modelgen <folder>: writes shoe.glb, belt.glb, ring.glb and sky.hdr
// into the folder. The output is the same, byte for byte, on every run.

#include "glb.h"
#include "models.h"
#include "sky.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that already holds these bytes is left alone, so that what the build
// makes from it (the baked sky takes a while) is not made again.
bool writeFile(const std::string &path, const std::string &bytes)
{
    if (std::ifstream in(path, std::ios::binary); in) {
        std::ostringstream old;
        old << in.rdbuf();
        if (old.str() == bytes)
            return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "orbel-modelgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orbel-modelgen <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = writeFile(folder + "/shoe.glb", ModelGen::writeGlb(ModelGen::shoe()));
    ok = writeFile(folder + "/belt.glb", ModelGen::writeGlb(ModelGen::belt())) && ok;
    ok = writeFile(folder + "/ring.glb", ModelGen::writeGlb(ModelGen::ring())) && ok;
    ok = writeFile(folder + "/sky.hdr", ModelGen::skyHdr()) && ok;
    return ok ? 0 : 1;
}
