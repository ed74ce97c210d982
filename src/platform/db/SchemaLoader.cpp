/*
 * Brings a Firebird database to the form its SQL scripts describe, creating what is missing,
 * widening columns and replacing changed procedures, views and triggers. Scripts are split into
 * statements, classify turns each into an Item, and Applier runs the items in five phases, from
 * domains to seed rows, looking in the system tables for objects already there. Work is committed
 * in small steps, so a run that stops halfway keeps its finished part and the next one goes on
 * from there. Applying a folder ends with its migrations, which need to know whether the database
 * was empty beforehand.
 */
#include "platform/db/SchemaLoader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/FbStatus.h"
#include "platform/db/SchemaMigrations.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Identifier.h"

namespace db {

namespace {

// ---------------------------------------------------------------- reading the script

// Skips blanks and comments from `i`; returns the index of the next significant char.
int skipSpace(const QString& s, int i)
{
    // For "-- x", a line break and "CREATE", the result from 0 is 5, the index of the C. An
    // unclosed block comment, or a text of blanks and comments alone, gives the text's length, so
    // callers test the result against the size.
    const int n = int(s.size());
    while (i < n) {
        if (s[i].isSpace()) {
            ++i;
        } else if (s[i] == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            const int e = s.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e + 1;
        } else if (s[i] == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else {
            break;
        }
    }
    return i;
}

// The statement's words, upper-cased, quoted identifiers as written; stops at "(".
struct Tokens {
    QStringList words;
    // Stays -1 when there is no "(" or when the word limit is reached before it.
    int bodyStart = -1;   // index of the first "(" outside quotes
};

// Reads at most maxWords words, passing over the blanks and comments between them. "create table T
// (A INTEGER)" gives CREATE, TABLE, T and a bodyStart of 15. A character that fits no word, such
// as a comma, becomes a word by itself.
Tokens tokenize(const QString& s, int maxWords)
{
    Tokens t;
    int i = skipSpace(s, 0);
    const int n = int(s.size());
    while (i < n && t.words.size() < maxWords) {
        const QChar c = s[i];
        if (c == QLatin1Char('(')) {
            t.bodyStart = i;
            break;
        }
        if (c == QLatin1Char('"')) {
            const int e = s.indexOf(QLatin1Char('"'), i + 1);
            t.words << s.mid(i + 1, (e < 0 ? n : e) - i - 1);
            i = e < 0 ? n : e + 1;
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            int e = i;
            while (e < n && (s[e].isLetterOrNumber() || s[e] == QLatin1Char('_') || s[e] == QLatin1Char('$')))
                ++e;
            t.words << s.mid(i, e - i).toUpper();
            i = e;
        } else {
            t.words << QString(c);
            ++i;
        }
        i = skipSpace(s, i);
    }
    return t;
}

// The text with its comments blanked out (quoted texts kept): a comment between two
// column definitions may hold a comma or words of its own.
QString withoutComments(const QString& s)
{
    // The copy keeps its length, since each run of blanks and comments gives way to as many
    // spaces. An index therefore means the same place in both texts, and the loop can search s
    // while it writes to out. Line breaks outside quotes become spaces too.
    QString out = s;
    const int n = int(s.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        // A doubled quote ends one quoted text and at once opens the next, so 'it''s' is passed
        // over as two texts and its contents stay.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int e = s.indexOf(c, i + 1);
            i = e < 0 ? n : e;
            continue;
        }
        const int e = skipSpace(s, i);
        if (e > i) {
            out.replace(i, e - i, QString(e - i, QLatin1Char(' ')));
            i = e - 1;
        }
    }
    return out;
}

// The items of a parenthesised list at top level ("A INTEGER, B NUMERIC(15,2)").
QStringList topLevelItems(const QString& s, int open)
{
    // The "(" at index open brings depth to 1, and commas split at that depth alone. In "(A
    // INTEGER, B NUMERIC(15,2))" the comma of (15,2) is met at depth 2, so two items come out. The
    // text must come without comments, since a comma or quote in one would be counted.
    QStringList items;
    int depth = 0;
    int start = open + 1;
    const int n = int(s.size());
    for (int i = open; i < n; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int e = s.indexOf(c, i + 1);
            i = e < 0 ? n : e;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (--depth == 0) {
                items << s.mid(start, i - start).trimmed();
                break;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            items << s.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    return items;
}

// ---------------------------------------------------------------- what a statement makes

enum class Kind { Domain, Sequence, Exception, Role, Table, Column, Constraint, Index, View, Procedure, Function, Trigger, Seed, SequenceStart, Always };

// One statement of the script with what is needed to decide whether to run it. Names are
// upper-cased unless quoted, the form the system tables hold, so they can be compared directly.
struct Item {
    Kind kind = Kind::Always;
    QString sql;
    QString name;       // the object it makes
    QString table;      // the table it belongs to (columns, constraints, indexes, seeds)
    bool orAlter = false;
    bool listedRow = false;   // a seed row given by its values (not drawn from a query)
};

// Tells by a statement's first words what it makes, reading up to 12 of them and stopping at the
// first "(". The kind chosen here decides the phase the statement runs in and the check made
// before it.
Item classify(const QString& sql)
{
    Item it;
    it.sql = sql;
    const Tokens t = tokenize(sql, 12);
    const QStringList& w = t.words;
    // Gives an empty string past the last word, so a short statement fails the comparisons instead
    // of being read out of range.
    auto word = [&](int i) { return i < w.size() ? w[i] : QString(); };
    if (word(0) == QLatin1String("CREATE") || word(0) == QLatin1String("RECREATE")) {
        int i = 1;
        if (word(1) == QLatin1String("OR") && word(2) == QLatin1String("ALTER")) {
            it.orAlter = true;
            i = 3;
        }
        const QString what = word(i);
        if (what == QLatin1String("TABLE")) {
            it.kind = Kind::Table;
            it.name = word(i + 1);
        } else if (what == QLatin1String("GENERATOR") || what == QLatin1String("SEQUENCE")) {
            it.kind = Kind::Sequence;
            it.name = word(i + 1);
        } else if (what == QLatin1String("DOMAIN")) {
            it.kind = Kind::Domain;
            it.name = word(i + 1);
        } else if (what == QLatin1String("EXCEPTION")) {
            it.kind = Kind::Exception;
            it.name = word(i + 1);
        } else if (what == QLatin1String("ROLE")) {
            it.kind = Kind::Role;
            it.name = word(i + 1);
        } else if (what == QLatin1String("VIEW")) {
            it.kind = Kind::View;
            it.name = word(i + 1);
        } else if (what == QLatin1String("PROCEDURE")) {
            it.kind = Kind::Procedure;
            it.name = word(i + 1);
        } else if (what == QLatin1String("FUNCTION")) {
            it.kind = Kind::Function;
            it.name = word(i + 1);
        } else if (what == QLatin1String("TRIGGER")) {
            it.kind = Kind::Trigger;
            it.name = word(i + 1);
        } else {
            // CREATE [UNIQUE] [ASC|DESC...] INDEX name ON table
            int j = i;
            // In CREATE UNIQUE INDEX I ON T (C), INDEX is word 2, so the name is word 3 and the
            // table, past ON, word 5.
            while (j < w.size() && w[j] != QLatin1String("INDEX"))
                ++j;
            if (j < w.size()) {
                it.kind = Kind::Index;
                it.name = word(j + 1);
                it.table = word(j + 3);
            } else {
                throw DataError(QStringLiteral("Comando de esquema não reconhecido: %1").arg(sql.left(80)));
            }
        }
        return it;
    }
    if (word(0) == QLatin1String("ALTER") && word(1) == QLatin1String("TABLE") && word(3) == QLatin1String("ADD")) {
        it.table = word(2);
        if (word(4) == QLatin1String("CONSTRAINT")) {
            it.kind = Kind::Constraint;
            it.name = word(5);
        } else {
            it.kind = Kind::Column;
            it.name = word(4);
        }
        return it;
    }
    // The start value of a sequence: only for one this run has made.
    if ((word(0) == QLatin1String("ALTER") && word(1) == QLatin1String("SEQUENCE")) ||
        (word(0) == QLatin1String("SET") && word(1) == QLatin1String("GENERATOR"))) {
        it.kind = Kind::SequenceStart;
        it.name = word(2);
        return it;
    }
    if (word(0) == QLatin1String("INSERT") && word(1) == QLatin1String("INTO")) {
        it.kind = Kind::Seed;
        it.table = word(2);
        static const QRegularExpression values(QStringLiteral("^\\s*INSERT\\s+INTO\\s+\\S+?\\s*(\\([^)]*\\))?\\s*VALUES\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        // INSERT INTO T (A) VALUES (1) matches; INSERT INTO T (A) SELECT ... does not. Comments
        // are blanked first, since one between the table and VALUES would break the match.
        it.listedRow = values.match(withoutComments(sql)).hasMatch();
        return it;
    }
    // A block runs on every apply (after everything else): it keeps what depends on the
    // objects as they now are, such as a role's grants.
    if (word(0) == QLatin1String("COMMENT") || word(0) == QLatin1String("GRANT") ||
        (word(0) == QLatin1String("EXECUTE") && word(1) == QLatin1String("BLOCK")))
        return it;
    throw DataError(QStringLiteral("Comando de esquema não reconhecido: %1").arg(sql.left(80)));
}

// Sets the order of creation whatever the order in the files: 0 for what tables and code may refer
// to, 1 tables, 2 their parts, 3 views and code, 4 data and grants. Keys and unique indexes must
// come before the seeds, because applySeed tells a row already there by the key it violates.
int phaseOf(Kind k)
{
    switch (k) {
    case Kind::Domain:
    case Kind::Sequence:
    case Kind::Exception:
    case Kind::Role:
        return 0;
    case Kind::Table:
        return 1;
    case Kind::Column:
    case Kind::Constraint:
    case Kind::Index:
        return 2;
    case Kind::View:
    case Kind::Procedure:
    case Kind::Function:
    case Kind::Trigger:
        return 3;
    case Kind::Seed:
    case Kind::SequenceStart:
    case Kind::Always:
        return 4;
    }
    return 4;
}

// ---------------------------------------------------------------- applying

class Applier {
public:
    // One object serves one run: the lists of what the run has made start empty here. db and log
    // are held by reference and must outlive it.
    Applier(Database& db, QStringList& log) : db_(db), log_(log), tr_(db) {}

    void run(const std::vector<Item>& items)
    {
        // Each phase goes on until its pending list is empty. If view A uses view B further down,
        // the first pass fails on A and makes B, and the second makes A. A pass that repeats has
        // fewer items than the one before, so the loop ends; a pass in which nothing succeeds
        // throws its first error.
        for (int phase = 0; phase <= 4; ++phase) {
            std::vector<const Item*> pending;
            for (const Item& it : items) {
                if (phaseOf(it.kind) == phase)
                    pending.push_back(&it);
            }
            // Objects may use one another whatever the file order: retry until nothing moves.
            while (!pending.empty()) {
                std::vector<const Item*> failed;
                std::optional<EngineError> firstError;
                for (const Item* it : pending) {
                    try {
                        apply(*it);
                    } catch (const EngineError& e) {
                        // Ends the failed statement's transaction, so that the next item does not
                        // carry on with its leftovers. Items finished earlier are already
                        // committed and stay.
                        rollback();
                        if (!firstError)
                            firstError = e;
                        failed.push_back(it);
                    }
                }
                if (failed.size() == pending.size())
                    throw *firstError;
                pending = std::move(failed);
            }
        }
    }

private:
    // Takes a query that selects a constant, so a null answer can be read as no row found.
    bool exists(const QString& sql, const QVariantMap& params)
    {
        return !scalar(db_, sql, params, &tr_).isNull();
    }

    bool relationExists(const QString& name)
    {
        return exists(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"), {{QStringLiteral("N"), name}});
    }

    bool columnExists(const QString& table, const QString& column)
    {
        return exists(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND RDB$FIELD_NAME = :C"),
                      {{QStringLiteral("T"), table}, {QStringLiteral("C"), column}});
    }

    // Looks the item up by name in the system table for its kind. Tables and views share
    // RDB$RELATIONS, so a view bearing a table's name counts as present.
    bool objectExists(const Item& it)
    {
        switch (it.kind) {
        case Kind::Domain:
            return exists(QStringLiteral("SELECT 1 FROM RDB$FIELDS WHERE RDB$FIELD_NAME = :N"), {{QStringLiteral("N"), it.name}});
        case Kind::Sequence:
            return exists(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :N"), {{QStringLiteral("N"), it.name}});
        case Kind::Exception:
            return exists(QStringLiteral("SELECT 1 FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = :N"), {{QStringLiteral("N"), it.name}});
        case Kind::Role:
            return exists(QStringLiteral("SELECT 1 FROM RDB$ROLES WHERE RDB$ROLE_NAME = :N"), {{QStringLiteral("N"), it.name}});
        case Kind::Table:
        case Kind::View:
            return relationExists(it.name);
        case Kind::Column:
            return columnExists(it.table, it.name);
        case Kind::Constraint:
            return exists(QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = :N"), {{QStringLiteral("N"), it.name}});
        case Kind::Index:
            return exists(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N"), {{QStringLiteral("N"), it.name}});
        case Kind::Procedure:
            return exists(QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :N"), {{QStringLiteral("N"), it.name}});
        case Kind::Function:
            return exists(QStringLiteral("SELECT 1 FROM RDB$FUNCTIONS WHERE RDB$FUNCTION_NAME = :N"), {{QStringLiteral("N"), it.name}});
        case Kind::Trigger:
            return exists(QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :N"), {{QStringLiteral("N"), it.name}});
        // These kinds have no system object to look for; apply deals with them before it asks.
        case Kind::Seed:
        case Kind::SequenceStart:
        case Kind::Always:
            return false;
        }
        return false;
    }

    static QString verb(Kind k)
    {
        switch (k) {
        case Kind::Domain: return QStringLiteral("DOMAIN");
        case Kind::Sequence: return QStringLiteral("SEQUENCE");
        case Kind::Exception: return QStringLiteral("EXCEPTION");
        case Kind::Role: return QStringLiteral("ROLE");
        case Kind::Table: return QStringLiteral("TABLE");
        case Kind::Column: return QStringLiteral("COLUMN");
        case Kind::Constraint: return QStringLiteral("CONSTRAINT");
        case Kind::Index: return QStringLiteral("INDEX");
        case Kind::View: return QStringLiteral("VIEW");
        case Kind::Procedure: return QStringLiteral("PROCEDURE");
        case Kind::Function: return QStringLiteral("FUNCTION");
        case Kind::Trigger: return QStringLiteral("TRIGGER");
        case Kind::Seed: return QStringLiteral("ROWS");
        case Kind::SequenceStart: return QStringLiteral("SEQUENCE");
        case Kind::Always: return QString();
        }
        return {};
    }

    // Runs one item if it is still needed, and may be called again for the same item after a
    // failure. Seeds, sequence starts and Always statements follow rules of their own. The rest
    // run when their object is absent, or when CREATE OR ALTER brings a source that differs from
    // the stored one.
    void apply(const Item& it)
    {
        if (it.kind == Kind::Seed) {
            applySeed(it);
            return;
        }
        if (it.kind == Kind::SequenceStart) {
            // Restarting a sequence already in use could send it back over numbers it has given
            // out. Sequences are made in phase 0, so the list is complete by the time this runs in
            // phase 4.
            if (createdSequences_.contains(it.name))
                execute(it.sql);
            return;
        }
        if (it.kind == Kind::Always) {
            execute(it.sql);
            return;
        }
        const bool present = objectExists(it);
        // A table that is there keeps its rows and definition; the script's column list is
        // compared with it instead.
        if (it.kind == Kind::Table && present) {
            addMissingColumns(it);
            return;
        }
        // A plain CREATE of a present object ends here even when its text has changed; replacing
        // the object takes OR ALTER.
        if (present && (!it.orAlter || sameSource(it)))
            return;
        execute(it.sql);
        // Noted after execute has committed, so a CREATE that failed does not count as made.
        if (it.kind == Kind::Table)
            createdTables_ << it.name;
        if (it.kind == Kind::Sequence)
            createdSequences_ << it.name;
        if (it.kind == Kind::Column)
            log_ << QStringLiteral("ADD %1.%2").arg(it.table, it.name);
        else
            log_ << QStringLiteral("%1 %2 %3").arg(present ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), verb(it.kind), it.name);
    }

    // Seed rows. A table this run made takes them all. On a table that was there (a
    // database made before the row joined the files) a row given by its values goes in
    // once, where its key is free: a row the hospital changed keeps what it holds, and a
    // table without a key takes none (nothing would say the row is there). Each such row
    // is recorded when written or found, so one the hospital deleted is not brought back
    // by a later upgrade. Rows drawn from a query fill a new table from others (an index
    // table) and run only with it.
    void applySeed(const Item& it)
    {
        const bool made = createdTables_.contains(it.table);
        if (!it.listedRow) {
            if (made) {
                execute(it.sql);
                log_ << QStringLiteral("INSERT %1").arg(it.table);
            }
            return;
        }
        // Read (or made) before the row is written, in a transaction of its own.
        const bool recorded = seedRecorded(it);
        // The record and the key matter on a table that was there before; one made by this run
        // takes the row either way.
        if (!made && (recorded || !keyed(it.table)))
            return;
        bool added = true;
        try {
            // Left uncommitted, so that the commit below stores the row and its record together.
            // Committed apart, a break between them could leave a row without a record, which
            // would be put back if it were deleted before the next apply.
            execute(it.sql, false);
        } catch (const EngineError& e) {
            // On an older table a key violation says the key is taken, so the row counts as found
            // and its values are not touched. On a table made by this run it is passed on to run
            // like any other error.
            if (made || !(e.hasCode(gds::unique_key_violation) || e.hasCode(gds::no_dup)))
                throw;
            // The engine undoes the refused INSERT alone and the transaction goes on, so the
            // record can still be written in it.
            added = false;
        }
        const bool newRecord = !recorded;
        if (newRecord)
            recordSeed(it);
        tr_.commit();
        // Known as recorded once it is on the database, not before.
        if (newRecord)
            recordedSeeds_.insert(seedKey(it));
        if (added)
            log_ << QStringLiteral("INSERT %1").arg(it.table);
    }

    bool keyed(const QString& table)
    {
        // RDB$UNIQUE_FLAG is 1 for the indexes behind primary keys and unique constraints as well
        // as for plain unique indexes. A table may have several, so FIRST 1 holds the answer to
        // one row.
        return exists(QStringLiteral("SELECT FIRST 1 1 FROM RDB$INDICES WHERE RDB$RELATION_NAME = :T AND RDB$UNIQUE_FLAG = 1"),
                      {{QStringLiteral("T"), table}});
    }

    // Identifies a seed by its text. Comments and spacing are evened out first, so tidying a
    // script does not make an old seed look new, while a changed value gives another signature and
    // the row is tried again. SHA-1 yields 20 bytes, hence 40 hex digits, the width of ASSINATURA.
    static QString seedSignature(const Item& it)
    {
        return QString::fromLatin1(
            QCryptographicHash::hash(withoutComments(it.sql).simplified().toUtf8(), QCryptographicHash::Sha1).toHex());
    }

    // The seed rows recorded, read once per apply (the record table made when missing).
    bool seedRecorded(const Item& it)
    {
        if (!seedsRead_) {
            if (!relationExists(seedTable())) {
                // The commit inside execute puts the new table in place before the SELECT below
                // uses it. The one arg fills both places of %1, the table's name and its key's.
                execute(QStringLiteral("CREATE TABLE %1 (TABELA VARCHAR(63) NOT NULL, ASSINATURA CHAR(40) NOT NULL, "
                                       "GRAVADA TIMESTAMP DEFAULT CURRENT_TIMESTAMP, "
                                       "CONSTRAINT PK_%1 PRIMARY KEY (TABELA, ASSINATURA))")
                            .arg(seedTable()));
                log_ << QStringLiteral("CREATE TABLE %1").arg(seedTable());
            }
            Statement st(db_, &tr_);
            // Builds the same table:signature text as seedKey; the two forms must change together
            // or no record would be recognised.
            st.setSql(QStringLiteral("SELECT TRIM(TABELA) || ':' || ASSINATURA FROM %1").arg(seedTable()));
            st.execute();
            while (st.next())
                recordedSeeds_.insert(st.value(0).toString());
            // Set last, so a read that fails is done again when the seed is retried.
            seedsRead_ = true;
        }
        return recordedSeeds_.contains(seedKey(it));
    }

    static QString seedKey(const Item& it) { return it.table + QLatin1Char(':') + seedSignature(it); }

    // Writes in tr_ without committing; applySeed does that once the row and the record are both
    // in.
    void recordSeed(const Item& it)
    {
        // Another workstation bringing the same database up at once may have recorded it.
        exec(db_, QStringLiteral("UPDATE OR INSERT INTO %1 (TABELA, ASSINATURA) VALUES (:T, :A) MATCHING (TABELA, ASSINATURA)")
                      .arg(seedTable()),
             {{QStringLiteral("T"), it.table}, {QStringLiteral("A"), seedSignature(it)}}, &tr_);
    }

    // Existing databases hold their records under this name. Under another one their seeds would
    // look unrecorded, and rows deleted there could be inserted again.
    static QString seedTable() { return QStringLiteral("SEMENTES_ESQUEMA"); }

    // The engine keeps the text from "AS" on; an unchanged body is not applied again.
    bool sameSource(const Item& it)
    {
        QString sql;
        switch (it.kind) {
        case Kind::Trigger:
            sql = QStringLiteral("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :N");
            break;
        case Kind::Procedure:
            sql = QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :N");
            break;
        case Kind::Function:
            sql = QStringLiteral("SELECT RDB$FUNCTION_SOURCE FROM RDB$FUNCTIONS WHERE RDB$FUNCTION_NAME = :N");
            break;
        case Kind::View:
            sql = QStringLiteral("SELECT RDB$VIEW_SOURCE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N");
            break;
        default:
            // Other kinds, such as an exception, have no source to compare and count as changed,
            // so their CREATE OR ALTER runs on each apply.
            return false;
        }
        // Spacing is evened out on both sides, so different line ends or indentation do not count
        // as a change.
        const QString stored = scalar(db_, sql, {{QStringLiteral("N"), it.name}}, &tr_).toString().simplified();
        // The stored text lacks the header, so it is compared with the end of the statement. The
        // empty check is needed because any text ends with an empty one, and an object without a
        // stored source would pass as unchanged.
        return !stored.isEmpty() && it.sql.simplified().endsWith(stored);
    }

    // Compares the columns of the script's CREATE TABLE with the existing table, adding those that
    // are absent and handing the others to widenColumn. A column the database has and the script
    // lacks is left alone. Each change is committed by itself, so a retry after a failure finds
    // the earlier columns in place.
    void addMissingColumns(const Item& table)
    {
        const QString sql = withoutComments(table.sql);
        const Tokens t = tokenize(sql, 6);
        if (t.bodyStart < 0)
            return;
        static const QStringList constraintWords{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"), QStringLiteral("FOREIGN"), QStringLiteral("CHECK")};
        for (const QString& def : topLevelItems(sql, t.bodyStart)) {
            const Tokens first = tokenize(def, 1);
            // An item opening with one of these words is a table constraint, not a column. For an
            // existing table a constraint can come by its own ALTER TABLE ... ADD CONSTRAINT,
            // which runs in phase 2.
            if (first.words.isEmpty() || constraintWords.contains(first.words.front()))
                continue;
            const QString column = first.words.front();
            if (columnExists(table.name, column)) {
                widenColumn(table.name, column, def);
                continue;
            }
            // The definition goes in as the script has it, with type, default and any quotes. The
            // table name lost its quotes in tokenize, so it is quoted again here.
            execute(QStringLiteral("ALTER TABLE %1 ADD %2").arg(quotedIdentifier(table.name), def));
            log_ << QStringLiteral("ADD %1.%2").arg(table.name, column);
        }
    }

    // A later file may declare a column wider than the database holds it: a longer text of
    // the same kind, or an integer in place of a small integer. Anything else (a narrower
    // column, another kind of type) is left as it is; stored values always fit the wider form.
    void widenColumn(const QString& table, const QString& column, const QString& def)
    {
        // NOME VARCHAR(60) NOT NULL gives VARCHAR and 60. A type outside the list, such as
        // NUMERIC(15,2) or a domain's name, does not match, and the column stays as it is.
        static const QRegularExpression declared(
            QStringLiteral("^\\s*\"?\\w+\"?\\s+(VARCHAR|CHAR|SMALLINT|INTEGER|INT)\\b\\s*(?:\\(\\s*(\\d+)\\s*\\))?"),
            QRegularExpression::CaseInsensitiveOption);
        const auto m = declared.match(def);
        if (!m.hasMatch())
            return;
        const QString kind = m.captured(1).toUpper();
        const int length = m.captured(2).toInt();
        // Packs type and length into one number because scalar returns a single value: VARCHAR(40)
        // comes as 37 * 100000 + 40 = 3700040 and is taken apart below into 37 and 40. Firebird's
        // text lengths stay under 100000, so they cannot run into the type. The scale and sub-type
        // conditions leave out NUMERIC and DECIMAL columns, which may be stored as small integers.
        const QVariant stored = scalar(
            db_,
            QStringLiteral("SELECT F.RDB$FIELD_TYPE * 100000 + COALESCE(F.RDB$CHARACTER_LENGTH, 0) "
                           "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                           "WHERE R.RDB$RELATION_NAME = :T AND R.RDB$FIELD_NAME = :C "
                           "AND COALESCE(F.RDB$FIELD_SCALE, 0) = 0 AND COALESCE(F.RDB$FIELD_SUB_TYPE, 0) = 0"),
            {{QStringLiteral("T"), table}, {QStringLiteral("C"), column}}, &tr_);
        if (stored.isNull())
            return;
        const qint64 code = stored.toLongLong();
        const int storedType = int(code / 100000);
        const int storedLength = int(code % 100000);
        constexpr int smallintType = 7, charType = 14, varcharType = 37;
        QString wider;
        // With VARCHAR(60) declared and 40 stored, 60 > 40 and wider becomes VARCHAR(60); with 30
        // declared it stays empty and nothing is altered. The kinds must agree, so a CHAR is not
        // turned into a VARCHAR. A declaration without a length reads as 0 and widens no text.
        if (kind == QLatin1String("VARCHAR") && storedType == varcharType && length > storedLength)
            wider = QStringLiteral("VARCHAR(%1)").arg(length);
        else if (kind == QLatin1String("CHAR") && storedType == charType && length > storedLength)
            wider = QStringLiteral("CHAR(%1)").arg(length);
        else if ((kind == QLatin1String("INTEGER") || kind == QLatin1String("INT")) && storedType == smallintType)
            wider = QStringLiteral("INTEGER");
        if (wider.isEmpty())
            return;
        execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
                    .arg(quotedIdentifier(table), quotedIdentifier(column), wider));
        log_ << QStringLiteral("WIDEN %1.%2 %3").arg(table, column, wider);
    }

    // Sends the text to the engine as it stands, without looking for named parameters, so the
    // :NAME variables in a procedure body arrive untouched. The length passed is in UTF-8 bytes,
    // which exceeds the count of characters when the text has accents.
    void execute(const QString& sql, bool commit = true)
    {
        const QByteArray text = sql.toUtf8();
        fb::Status status;
        db_.attachment()->execute(&status, tr_.handle(), unsigned(text.size()), text.constData(),
                                  unsigned(db_.sqlDialect()), nullptr, nullptr, nullptr, nullptr);
        // Firebird puts schema changes into effect at commit, so statements that build on this one
        // need it done first.
        if (commit)
            tr_.commit();
    }

    void rollback()
    {
        // A rollback that fails as well is passed over, so run keeps the statement's own error and
        // goes on to the next item.
        try {
            tr_.rollback();
        } catch (const EngineError&) {
        }
    }

    Database& db_;
    QStringList& log_;
    Transaction tr_;
    // What this run has made, as opposed to found. These lists decide whether seeds go in without
    // a key check and whether a sequence gets its start value.
    QStringList createdTables_;
    QStringList createdSequences_;
    QSet<QString> recordedSeeds_;
    bool seedsRead_ = false;
};

// Classifies the whole list before running any of it, so an unrecognised statement stops the work
// with the database unchanged. The log is cleared first and then holds this call's changes alone.
void applyStatements(Database& db, QStringList& log, const QStringList& statements)
{
    log.clear();
    std::vector<Item> items;
    for (const QString& sql : statements)
        items.push_back(classify(sql));
    Applier(db, log).run(items);
}

}  // namespace

QStringList SchemaLoader::splitStatements(const QString& script)
{
    // The script is read from left to right, with quoted texts and comments copied whole before
    // the terminator is looked for, so one inside them does not cut. Statements keep their
    // comments but lose their terminator.
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    const int n = int(script.size());
    int i = 0;
    auto flush = [&] {
        const QString s = current.trimmed();
        current.clear();
        // A piece with nothing but comments, such as a file's closing remark, is dropped here;
        // classify would find no command in it and throw.
        if (s.isEmpty() || skipSpace(s, 0) >= s.size())
            return;
        // SET TERM <new>: the terminator changes, the statement is the script's, not the engine's.
        static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
        // Leading comments are passed over for the match, since they would hide a SET TERM; the
        // statement itself is stored with them.
        const QString body = s.mid(skipSpace(s, 0));
        // "SET TERM ^ ;" arrives here as SET TERM ^, and from then on a semicolon is ordinary
        // text, so a procedure body can hold its own. "SET TERM ; ^" brings the semicolon back.
        if (auto m = setTerm.match(body); m.hasMatch()) {
            terminator = m.captured(1);
            return;
        }
        out << s;
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int e = i + 1;
            while (e < n) {
                if (script[e] == c) {
                    // A doubled quote stands for a quote inside the text: in 'it''s; ok' the scan
                    // jumps the pair, and the semicolon stays within the statement.
                    if (e + 1 < n && script[e + 1] == c) {
                        e += 2;
                        continue;
                    }
                    break;
                }
                ++e;
            }
            // When the quote has no end, e is n and qMin keeps the copy within the script.
            current += QStringView(script).mid(i, qMin(e + 1, n) - i);
            i = e + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            int e = script.indexOf(QLatin1Char('\n'), i);
            // The line break is left for the next round to copy, so that the comment still ends
            // before the text that follows it.
            e = e < 0 ? n : e;
            current += QStringView(script).mid(i, e - i);
            i = e;
        } else if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            int e = script.indexOf(QLatin1String("*/"), i + 2);
            e = e < 0 ? n : e + 2;
            current += QStringView(script).mid(i, e - i);
            i = e;
        } else if (QStringView(script).mid(i).startsWith(terminator)) {
            flush();
            i += int(terminator.size());
        } else {
            current += c;
            ++i;
        }
    }
    // Takes in a last statement written without a terminator.
    flush();
    return out;
}

namespace {

// A database that also carries tables of another one (the main database standing in for a
// missing postal-code database) names their files in shared.list, one path per line
// relative to its folder, so that each table still lives in one file.
QStringList sharedFiles(const QString& folder)
{
    QFile list(QDir(folder).filePath(QStringLiteral("shared.list")));
    // No list means that nothing is shared, whereas a list that exists and cannot be opened is an
    // error, as its tables would be left out without notice.
    if (!list.exists())
        return {};
    if (!list.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("Não foi possível ler %1").arg(list.fileName()));
    QStringList files;
    for (const QString& line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return of Windows line ends, which would otherwise
        // become part of the path.
        const QString path = line.trimmed();
        if (path.isEmpty() || path.startsWith(QLatin1Char('#')))
            continue;
        files << QDir(folder).filePath(path);
    }
    return files;
}

}  // namespace

void SchemaLoader::applyFolder(const QString& folder)
{
    // The migrations mend older databases; the files describe the form they lead to.
    const QString migrations = QDir(folder).filePath(QStringLiteral("migrations"));
    QStringList files;
    // The walk enters the migrations folder too, so its files are filtered out below. The slash in
    // that test keeps a sibling such as migrations_old from being dropped with them.
    QDirIterator it(folder, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(migrations + QLatin1Char('/')))
            files << path;
    }
    // Name order within the whole tree: main/ files before main/procedures/ ones.
    std::sort(files.begin(), files.end());
    // Added after the sort, so the shared files keep the order of their list and follow the
    // folder's own.
    files += sharedFiles(folder);
    SchemaMigrations steps(db_);
    // Must be asked before applyFiles creates tables, or a new database would no longer look empty
    // when the migrations are told about it.
    const bool empty = steps.databaseIsEmpty();
    applyFiles(files);
    // Comes after applyFiles, which clears the log at its start and would wipe out earlier
    // entries.
    steps.apply(migrations, empty, log_);
}

void SchemaLoader::applyFiles(const QStringList& files)
{
    // Each file is split on its own, so that every file starts with the default terminator.
    QStringList statements;
    // All files are read into one list before anything runs: an unreadable file stops the work
    // with the database unchanged, and an object may use one from a later file.
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw DataError(QStringLiteral("Não foi possível ler %1").arg(path));
        statements += splitStatements(QString::fromUtf8(f.readAll()));
    }
    applyStatements(db_, log_, statements);
}

// Treats the text as one script, so a SET TERM in it holds until the next, and runs no migrations.
void SchemaLoader::applyText(const QString& text)
{
    applyStatements(db_, log_, splitStatements(text));
}

}  // namespace db
