#pragma once

#include "core/view.h"

namespace tillsetup {

// The modal dialogs of the window. The program uses the Qt ones; window tests answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void message(const std::string& text) = 0;
    virtual bool confirm(const std::string& question) = 0;
    virtual DialogButton custom(const CustomDialog& dialog) = 0;
    virtual void errorWindow(const ErrorWindowContent& content) = 0;
};

}  // namespace tillsetup
