// Every failure reported by the Firebird engine, with the codes that the central
// error handler maps to the system's messages.
#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace db {

class EngineError : public std::runtime_error {
public:
    EngineError(long gdscode, int sqlcode, QString text, std::vector<long> codes = {});

    // First code of the status vector (335544665 ...). A row held by a concurrent
    // transaction, which Firebird 3 reports as deadlock (335544336) + update conflict +
    // "concurrent transaction number is N", is given as lock_conflict (335544345), the
    // code of that case in the system; codes() then starts with it, followed by the vector.
    long gdscode() const { return gdscode_; }
    int sqlcode() const { return sqlcode_; }       // the SQL code (-803 ...)
    const QString& text() const { return text_; }  // the engine's text, lines joined by CR LF
    const std::vector<long>& codes() const { return codes_; }   // every code of the vector
    bool hasCode(long code) const;

    // The connection to the server is gone (server stopped or restarted, network down,
    // attachment shut by the server): what was in flight may or may not have reached it.
    bool connectionLost() const;
    // What a statement or cursor reports when the attachment under it died before: a
    // lost connection when the database no longer answers, a program fault otherwise.
    bool afterLostConnection() const;
    // The server could not write the database file: its disk is full or failing.
    bool writeFailure() const;

    // A commit of written rows was on its way when the connection went: the work may
    // have been stored.
    bool saveInFlight() const { return saveInFlight_; }
    void setSaveInFlight(bool on) { saveInFlight_ = on; }

private:
    long gdscode_;
    int sqlcode_;
    QString text_;
    std::vector<long> codes_;
    bool saveInFlight_ = false;
};

// Error codes the program tests by name.
namespace gds {
constexpr long unique_key_violation = 335544665;
constexpr long no_dup = 335544349;
constexpr long foreign_key = 335544466;
constexpr long lock_conflict = 335544345;
constexpr long deadlock = 335544336;
constexpr long update_conflict = 335544451;
constexpr long dsql_relation_err = 335544569;   // table or object unknown
constexpr long string_truncation = 335544914;
constexpr long arith_except = 335544321;
constexpr long not_valid = 335544347;           // validation error (null in a not-null column)
constexpr long network_error = 335544721;
constexpr long connect_reject = 335544421;    // a server restarting refuses new attachments
constexpr long io_error = 335544344;
constexpr long shutdown = 335544528;
constexpr long conn_lost = 335544741;
constexpr long net_read_err = 335544726;
constexpr long net_write_err = 335544727;
constexpr long att_shutdown = 335544856;
constexpr long io_write_err = 335544737;
constexpr long cursor_open_err = 335544576;   // -502 "Attempt to reopen an open cursor"
constexpr long login = 335544472;
constexpr long bad_db_format = 335544323;
constexpr long max_att_exceeded = 335544375;
}  // namespace gds

// The silent exception: a rule throws it after it has shown its refusal; the central
// handler swallows it and every dataset operation leaves its row and state as before.
class Abort {};

// A misuse of the data layer by the program (unknown field, wrong state ...), in Portuguese.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message);
    QString message() const { return QString::fromStdString(what()); }
};

}  // namespace db
