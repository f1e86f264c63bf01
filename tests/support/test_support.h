#pragma once
// Small helpers shared by the tests.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>

namespace plk::test {

// Reads a whole file; an empty array when it cannot be read.
QByteArray ReadFileBytes(const QString& path);
// Writes bytes to a file, replacing it; false on failure.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);

// Sets an environment variable for the scope and puts the old value back
// after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace plk::test
