#pragma once

namespace tillsetup {

// The central customer database connection as the FTP downloads see it: they close
// it while an FTP connection is open and open it again afterwards.
class CustomerLink {
public:
    virtual ~CustomerLink() = default;

    [[nodiscard]] virtual bool isOpen() const = 0;
    virtual void close() = 0;
    // Opens it again with the parameters of the last successful connection. Throws on failure.
    virtual void reopen() = 0;
};

}  // namespace tillsetup
