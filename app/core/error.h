#pragma once

#include <QFileDevice>
#include <QString>

#include <utility>
#include <variant>

/** Why an operation failed: a cause to decide on and a German message to show. */
class Error {
public:
    enum class Cause {
        Other,
        FileNotFound,     // the source file is missing
        PathNotFound,     // the target folder is missing
        AccessDenied,     // no right to read or write there
        PermissionDenied, // the file itself refuses to be opened
        DiskFull,
        DeviceError,
        DriveNotReady,
        SameFile,         // source and target are one file
        TargetExists,
        Refused,          // the input was refused before anything was done
        ConnectionFailed, // no connection to the server
        Server,           // the server refused or broke off what was asked
        Cancelled,
    };

    Error() = default;
    Error(Cause cause, QString message) : m_cause(cause), m_message(std::move(message)) {}

    Cause cause() const { return m_cause; }
    const QString &message() const { return m_message; }
    /** The failure number the windows show for the cause, 0 where they show none. */
    int number() const { return numberOf(m_cause); }

    static int numberOf(Cause cause);
    /** The cause of a failed system call's errno. */
    static Cause causeOfErrno(int error);
    /** The cause of a file device's error; systemError (errno right after the failure) refines it where it says more. */
    static Cause causeOfFileError(QFileDevice::FileError error, int systemError = 0);

private:
    Cause m_cause = Cause::Other;
    QString m_message;
};

/** A value or the Error that stands in its place. */
template <typename T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Expected(Error error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }
    const T &value() const { return std::get<0>(m_state); }
    T &value() { return std::get<0>(m_state); }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }
    /** Only on failure. */
    const Error &error() const { return std::get<1>(m_state); }

private:
    std::variant<T, Error> m_state;
};

/** Success without a value, or the Error. */
template <>
class Expected<void> {
public:
    Expected() = default;
    Expected(Error error) : m_failed(true), m_error(std::move(error)) {}

    bool has_value() const { return !m_failed; }
    explicit operator bool() const { return has_value(); }
    /** Only on failure. */
    const Error &error() const { return m_error; }

private:
    bool m_failed = false;
    Error m_error;
};

using Result = Expected<void>;
