#include "vtfont/companion_output.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "formats/format_error.h"
#include "runtime/output_file.h"
#include "vtfont/command_line.h"
#include "vtfont/source_file.h"

namespace {

constexpr std::uintmax_t largest_companion = std::uintmax_t{256} << 20;

std::vector<uint8_t> read_beside(void* context, const std::string& name) {
    const std::filesystem::path path = *static_cast<const std::filesystem::path*>(context) / name;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw FormatError(name + ": " + error.message());
    if (size > largest_companion)
        throw FormatError(name + ": " + std::to_string(size) + " bytes are more than a page holds");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) throw FormatError(name + ": " + std::strerror(errno));
    return bytes;
}

}  // namespace

CompanionReader companions_in(const std::filesystem::path& folder) {
    return {read_beside, const_cast<std::filesystem::path*>(&folder)};
}

bool commit_companions(const std::filesystem::path& folder, const CompanionFiles& files,
                       std::string& failed) {
    for (const auto& [name, bytes] : files.files) {
        const std::string path = (folder / name).string();
        if (!output_create(path.c_str())) return failed = path, false;
        sink_write_block(output_sink(), bytes.data(), bytes.size());
        if (!output_commit()) return failed = path, false;
    }
    return true;
}

void commit_font_files(const std::string& out, const std::vector<uint8_t>& bytes,
                       const CompanionFiles& companions) {
    const bool to_standard_output = names_standard_stream(out);
    if (to_standard_output && !companions.files.empty())
        work_failure(out,
                     "the format writes %zu %s beside the font, which standard output has no "
                     "folder for: name an output file",
                     companions.files.size(), companions.files.size() == 1 ? "file" : "files");
    std::string failed;
    if (!commit_companions(std::filesystem::path(out).parent_path(), companions, failed))
        work_failure(failed, "%s", std::strerror(errno));
    // The output file writes through the descriptor a name like this leads to.
    if (!output_create(to_standard_output ? "/dev/stdout" : out.c_str()))
        work_failure(out, "%s", std::strerror(errno));
    sink_write_block(output_sink(), bytes.data(), bytes.size());
    if (!output_commit()) work_failure(out, "%s", std::strerror(errno));
}
