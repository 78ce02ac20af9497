/*
 * Saves and loads shell link files through COM. createLink makes one link object and fetches two
 * interfaces to it: IShellLinkW holds the target and folder, IPersistFile moves them to and from
 * disk. Each COM call passes through check, which turns a failure into a ShellLinkError.
 */
#include "platform/win32/win32_shell_links.h"

#include <windows.h>
// after windows.h, which it needs
#include <shlobj.h>

#include "platform/win32/com_object.h"
#include "platform/win32/wide_text.h"

namespace tillsetup::platform::win32 {
namespace {

void check(HRESULT result, const std::string& what) {
    // FAILED is true only for negative results, so a success code such as S_FALSE passes.
    if (FAILED(result)) {
        throw ShellLinkError(what + ": " + errorText(static_cast<unsigned long>(result)));
    }
}

void createLink(ComPtr<IShellLinkW>& link, ComPtr<IPersistFile>& file, const std::string& name) {
    check(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                           link.out()),
          "Cannot create the shell link " + name);
    check(link->QueryInterface(IID_IPersistFile, file.out()),
          "Cannot create the shell link " + name);
}

}  // namespace

void Win32ShellLinks::save(const std::string& linkFile, const ShellLink& link) {
    // Declared first and so destroyed last, after both interface pointers have been released.
    const ComApartment apartment;
    ComPtr<IShellLinkW> shellLink;
    ComPtr<IPersistFile> file;
    createLink(shellLink, file, linkFile);
    const std::string what = "Cannot save the shell link " + linkFile;
    check(shellLink->SetPath(widen(link.target).c_str()), what);
    check(shellLink->SetWorkingDirectory(widen(link.workingDirectory).c_str()), what);
    // The properties must be set before this, as Save writes what the object holds now.
    check(file->Save(widen(linkFile).c_str(), TRUE), what);
}

ShellLink Win32ShellLinks::load(const std::string& linkFile) const {
    const ComApartment apartment;
    ComPtr<IShellLinkW> shellLink;
    ComPtr<IPersistFile> file;
    createLink(shellLink, file, linkFile);
    const std::string what = "Cannot read the shell link " + linkFile;
    // Load must come before the getters, which read the object and not the file.
    check(file->Load(widen(linkFile).c_str(), STGM_READ), what);
    wchar_t target[MAX_PATH] = {};
    wchar_t directory[MAX_PATH] = {};
    // SLGP_RAWPATH returns the path as stored, with environment variables unexpanded. A link
    // without a path gives S_FALSE, and the target stays empty.
    check(shellLink->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH), what);
    check(shellLink->GetWorkingDirectory(directory, MAX_PATH), what);
    return {narrow(target), narrow(directory)};
}

}  // namespace tillsetup::platform::win32
