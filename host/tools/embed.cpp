// Build step: compresses the files of the built page with Brotli, computes
// the SHA-256 digests of the page scripts for the Content-Security-Policy,
// and writes them, with the bridge script, as a C++ source file.
//
//   tallyra-embed OUTPUT.cpp PAGE_FOLDER BRIDGE_SCRIPT FILE...
//
// FILE... names exactly the files the page consists of ("index.html",
// "app.js", ...): a missing file, or any other file in the folder, fails the
// build. Each script's tag in index.html must carry the digest of its bytes
// as its integrity attribute, the same digest the policy lists.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <brotli/encode.h>
#include <glib.h>

namespace fs = std::filesystem;

namespace {

struct PageFile {
    std::string path; // "/index.html"
    std::string bytes;
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Exactly the listed files, sorted by path.
std::vector<PageFile> read_page(const fs::path& folder, const std::set<std::string>& names) {
    if (!fs::is_directory(folder)) {
        throw std::runtime_error("no built page in " + folder.string() + " (run npm run build)");
    }
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            found.insert(entry.path().lexically_relative(folder).generic_string());
        }
    }
    std::vector<std::string> problems;
    for (const std::string& name : names) {
        if (!found.contains(name)) {
            problems.push_back("the built page lacks " + name);
        }
    }
    for (const std::string& name : found) {
        if (!names.contains(name)) {
            problems.push_back(name + " is not one of the page's files");
        }
    }
    if (!problems.empty()) {
        std::string message = folder.string() + ":";
        for (const std::string& problem : problems) {
            message += "\n  " + problem;
        }
        throw std::runtime_error(message);
    }
    std::vector<PageFile> files;
    for (const std::string& name : names) { // a set: already sorted
        files.push_back({"/" + name, read_file(folder / name)});
    }
    return files;
}

std::string brotli(const std::string& bytes) {
    std::string out(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
    std::size_t size = out.size();
    const bool ok =
        BROTLI_FALSE != BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW,
                                              BROTLI_MODE_GENERIC, bytes.size(),
                                              reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              &size, reinterpret_cast<std::uint8_t*>(out.data()));
    if (!ok) {
        throw std::runtime_error("Brotli could not compress a page file");
    }
    out.resize(size);
    return out;
}

std::string sha256_base64(const std::string& text) {
    const std::unique_ptr<GChecksum, decltype(&g_checksum_free)> checksum(
        g_checksum_new(G_CHECKSUM_SHA256), g_checksum_free);
    g_checksum_update(checksum.get(), reinterpret_cast<const guchar*>(text.data()),
                      static_cast<gssize>(text.size()));
    std::array<guint8, 32> digest{};
    gsize length = digest.size();
    g_checksum_get_digest(checksum.get(), digest.data(), &length);
    const std::unique_ptr<gchar, decltype(&g_free)> encoded(g_base64_encode(digest.data(), length),
                                                            g_free);
    return encoded.get();
}

void write_bytes(std::ostream& out, std::string_view name, std::string_view bytes) {
    out << "constexpr std::uint8_t " << name << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out << (i % 20 == 0 ? "\n    " : " ")
            << static_cast<unsigned>(static_cast<std::uint8_t>(bytes[i])) << ',';
    }
    // A zero-length array is not allowed; the span below keeps the real size.
    out << (bytes.empty() ? "0" : "") << "\n};\n";
}

std::string c_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

bool is_script(const PageFile& file) {
    return file.path.ends_with(".js");
}

// Script name → base64 SHA-256 of the bytes served, in alphabetical order.
std::vector<std::pair<std::string, std::string>>
script_digests(const std::vector<PageFile>& files) {
    std::vector<std::pair<std::string, std::string>> digests;
    for (const PageFile& file : files) {
        if (is_script(file)) {
            digests.emplace_back(file.path.substr(1), sha256_base64(file.bytes));
        }
    }
    return digests;
}

// The policy's digests only admit a script whose tag names the same digest;
// a tag without it, or with another, would leave the page without that
// script.
void check_integrity(const std::vector<PageFile>& files) {
    const auto document = std::find_if(files.begin(), files.end(), [](const PageFile& file) {
        return file.path == "/index.html";
    });
    if (document == files.end()) {
        throw std::runtime_error("the page has no index.html");
    }
    std::set<std::string> checked;
    const std::regex tag(R"re(<script\s+src="([^"]+)"\s+integrity="([^"]+)"\s*>)re");
    for (std::sregex_iterator it(document->bytes.begin(), document->bytes.end(), tag), end;
         it != end; ++it) {
        checked.insert((*it)[1].str() + " " + (*it)[2].str());
    }
    for (const auto& [script, digest] : script_digests(files)) {
        if (!checked.contains(script + " sha256-" + digest)) {
            throw std::runtime_error("index.html: the tag of " + script +
                                     " lacks integrity=\"sha256-" + digest + "\"");
        }
    }
}

std::string generate(const std::vector<PageFile>& files, const std::string& bridge_script) {
    std::ostringstream out;
    out << "// Generated by tallyra-embed from the built page. Do not edit.\n"
           "#include \"assets/embedded.hpp\"\n\n#include <array>\n\n"
           "namespace tallyra::assets {\nnamespace {\n\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
        write_bytes(out, "file" + std::to_string(i), brotli(files[i].bytes));
    }
    write_bytes(out, "bridge", bridge_script);

    out << "\nconst std::array<EmbeddedFile, " << files.size() << "> kFiles{{\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
        out << "    {" << c_string(files[i].path) << ", file" << i << ", " << files[i].bytes.size()
            << "},\n";
    }
    out << "}};\n\n";

    std::vector<std::string> hashes;
    for (const auto& [script, digest] : script_digests(files)) {
        hashes.push_back("    {" + c_string(script) + ", " + c_string(digest) + "},\n");
    }
    out << "const std::array<ScriptHash, " << hashes.size() << "> kScriptHashes{{\n";
    for (const std::string& line : hashes) {
        out << line;
    }
    out << "}};\n\n} // namespace\n\n"
           "std::span<const EmbeddedFile> embedded_page_files() { return kFiles; }\n"
           "std::span<const ScriptHash> embedded_script_hashes() { return kScriptHashes; }\n"
           "std::string_view embedded_bridge_script() {\n"
           "    return {reinterpret_cast<const char*>(bridge), "
        << bridge_script.size() << "};\n}\n\n} // namespace tallyra::assets\n";
    return out.str();
}

// Written beside and renamed, so a failed run never leaves half a source.
void write_atomically(const fs::path& path, const std::string& text) {
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    fs::rename(temporary, path);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    if (args.size() < 5) {
        std::cerr << "usage: tallyra-embed OUTPUT.cpp PAGE_FOLDER BRIDGE_SCRIPT FILE...\n";
        return 2;
    }
    try {
        const auto files = read_page(args[2], {args.begin() + 4, args.end()});
        check_integrity(files);
        write_atomically(args[1], generate(files, read_file(args[3])));
    } catch (const std::exception& error) {
        std::cerr << "tallyra-embed: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
