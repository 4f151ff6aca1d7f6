#pragma once

#include "platform/base/Exception.h"

namespace Platform {

// Raised by the integer conversion: "''text'' is not a valid integer value".
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace Platform
