/*
 * Turns one line of text into a checked command on table TUSS and runs that command with bound
 * values. Interpreta has simbolos cut the line into symbols, walks them with a Leitor and fills a
 * Comando; onde reads the row condition for updates and deletes. A failure at any stage rejects
 * the whole line, so no partly read command comes out. Executa then builds its SQL from the
 * Comando alone and does not see the line.
 */
#include "billing/catalogue/procedures/xTussScript.h"

#include "platform/db/Statement.h"

namespace tuss {

namespace {

// The columns an UPDATE may set. CODIGOAMB and DESCRICAO are absent, so an update cannot change
// the pair that identifies its row. Entries must be in upper case, because simbolos upper-cases
// words before they are compared.
const QStringList kEdicoes = {"AMB90", "AMB92", "AMB96", "AMB99", "CBHPM3", "CBHPM4", "CBHPM5"};
const QStringList kColunas = {"CODIGOAMB", "DESCRICAO", "AMB90",  "AMB92",    "AMB96",  "AMB99",
                              "CBHPM3",    "CBHPM4",    "CBHPM5", "CONVENIO", "CODUSER"};

// The kind is kept beside the text so that a quoted 'NULL' remains a text and the bare word
// becomes a null.
struct Simbolo {
    enum Tipo { Palavra, Texto, Numero, Nulo, Sinal } tipo;
    QString texto;
};

// The line as words, literals and signs; nothing when a literal is left open or a
// character belongs to none of them.
std::optional<std::vector<Simbolo>> simbolos(const QString& linha)
{
    std::vector<Simbolo> s;
    int i = 0;
    const int n = int(linha.size());
    while (i < n) {
        const QChar c = linha[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'')) {
            QString t;
            ++i;
            bool fechado = false;
            while (i < n) {
                if (linha[i] == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote and does not close the literal:
                    // 'D''AGUA' is read as D'AGUA. The bound check lets a quote at the very end of
                    // the line close it.
                    if (i + 1 < n && linha[i + 1] == QLatin1Char('\'')) {
                        t += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    fechado = true;
                    ++i;
                    break;
                }
                t += linha[i++];
            }
            if (!fechado)
                return std::nullopt;
            s.push_back({Simbolo::Texto, t});
        } else if (c.isDigit() || ((c == QLatin1Char('-')) && i + 1 < n && linha[i + 1].isDigit())) {
            // Only whole numbers are read, with a minus sign directly before the first digit. In
            // 1.5 the point belongs to no symbol, so the line is rejected.
            QString t(c);
            ++i;
            while (i < n && linha[i].isDigit())
                t += linha[i++];
            s.push_back({Simbolo::Numero, t});
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            QString t;
            while (i < n && (linha[i].isLetterOrNumber() || linha[i] == QLatin1Char('_')) && linha[i].unicode() < 128)
                t += linha[i++];
            // A non-ASCII letter such as Ç passes isLetter but is not taken by the loop above.
            // Without this return, i would not advance and the outer loop would never end.
            if (t.isEmpty())
                return std::nullopt;
            t = t.toUpper();
            s.push_back({t == QLatin1String("NULL") ? Simbolo::Nulo : Simbolo::Palavra, t});
        } else if (QStringLiteral("(),=;").contains(c)) {
            s.push_back({Simbolo::Sinal, QString(c)});
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // One final semicolon is dropped. Another one stays in the list, and since no rule asks for
    // it, the line is rejected.
    if (!s.empty() && s.back().tipo == Simbolo::Sinal && s.back().texto == QLatin1String(";"))
        s.pop_back();
    return s;
}

// A cursor over the symbols. Its reading methods advance only when they succeed, so after a failed
// test the same symbol can be tried as something else. Interpreta relies on this to try INSERT,
// UPDATE and DELETE in turn and to end its lists at the first symbol that is not a comma.
class Leitor {
public:
    explicit Leitor(std::vector<Simbolo> s) : s_(std::move(s)) {}
    bool fim() const { return i_ >= s_.size(); }
    bool palavra(const char* p)
    {
        if (fim() || s_[i_].tipo != Simbolo::Palavra || s_[i_].texto != QLatin1String(p))
            return false;
        ++i_;
        return true;
    }
    bool sinal(const char* p)
    {
        if (fim() || s_[i_].tipo != Simbolo::Sinal || s_[i_].texto != QLatin1String(p))
            return false;
        ++i_;
        return true;
    }
    std::optional<QString> nome()
    {
        if (fim() || s_[i_].tipo != Simbolo::Palavra)
            return std::nullopt;
        return s_[i_++].texto;
    }
    std::optional<QVariant> literal()
    {
        if (fim())
            return std::nullopt;
        const Simbolo& s = s_[i_];
        if (s.tipo == Simbolo::Texto) {
            ++i_;
            return QVariant(s.texto);
        }
        if (s.tipo == Simbolo::Numero) {
            bool ok = false;
            const qlonglong v = s.texto.toLongLong(&ok);
            // Digits that do not fit in 64 bits reject the line and are not cut or rounded.
            if (!ok)
                return std::nullopt;
            ++i_;
            return QVariant(v);
        }
        if (s.tipo == Simbolo::Nulo) {
            ++i_;
            // A NULL literal is a success that holds an empty QVariant, which is different from
            // the nullopt that means no literal was found.
            return QVariant();
        }
        return std::nullopt;
    }
    std::optional<QString> texto()
    {
        if (fim() || s_[i_].tipo != Simbolo::Texto)
            return std::nullopt;
        return s_[i_++].texto;
    }

private:
    std::vector<Simbolo> s_;
    std::size_t i_ = 0;
};

// "WHERE CODIGOAMB = '...' AND DESCRICAO = '...'", the two in either order.
bool onde(Leitor& l, Comando& c)
{
    if (!l.palavra("WHERE"))
        return false;
    // Each column must appear exactly once. The flags refuse a repeated column, so an update or
    // delete cannot go through with only half of the pair that addresses its row.
    bool codigo = false, descricao = false;
    for (int k = 0; k < 2; ++k) {
        if (k == 1 && !l.palavra("AND"))
            return false;
        const std::optional<QString> coluna = l.nome();
        if (!coluna || !l.sinal("="))
            return false;
        const std::optional<QString> valor = l.texto();
        if (!valor)
            return false;
        if (*coluna == QLatin1String("CODIGOAMB") && !codigo) {
            codigo = true;
            c.codigoAmb = *valor;
        } else if (*coluna == QLatin1String("DESCRICAO") && !descricao) {
            descricao = true;
            c.descricao = *valor;
        } else {
            return false;
        }
    }
    // Nothing may follow the second condition, so a line that goes on with "OR" or a third
    // condition is rejected.
    return l.fim();
}

}  // namespace

std::optional<Comando> Interpreta(const QString& linha)
{
    std::optional<std::vector<Simbolo>> s = simbolos(linha);
    if (!s || s->empty())
        return std::nullopt;
    Leitor l(std::move(*s));
    Comando c;
    if (l.palavra("INSERT")) {
        c.tipo = Comando::Insere;
        if (!l.palavra("INTO") || !l.palavra("TUSS") || !l.sinal("("))
            return std::nullopt;
        do {
            const std::optional<QString> coluna = l.nome();
            // Takes a column only if it is in the fixed list and not yet named, because Executa
            // joins these names into the SQL text.
            if (!coluna || !kColunas.contains(*coluna) || c.colunas.contains(*coluna))
                return std::nullopt;
            c.colunas << *coluna;
        } while (l.sinal(","));
        if (!l.sinal(")") || !l.palavra("VALUES") || !l.sinal("("))
            return std::nullopt;
        do {
            const std::optional<QVariant> v = l.literal();
            if (!v)
                return std::nullopt;
            c.valores << *v;
        } while (l.sinal(","));
        // Executa reads valores by the index of colunas, so the counts must agree: two columns
        // with one value are rejected here.
        if (!l.sinal(")") || !l.fim() || c.valores.size() != c.colunas.size())
            return std::nullopt;
        return c;
    }
    if (l.palavra("UPDATE")) {
        c.tipo = Comando::Atualiza;
        if (!l.palavra("TUSS") || !l.palavra("SET"))
            return std::nullopt;
        do {
            const std::optional<QString> coluna = l.nome();
            if (!coluna || !kEdicoes.contains(*coluna) || c.colunas.contains(*coluna) || !l.sinal("="))
                return std::nullopt;
            const std::optional<QVariant> v = l.literal();
            if (!v)
                return std::nullopt;
            c.colunas << *coluna;
            c.valores << *v;
        } while (l.sinal(","));
        // The condition is evaluated before c is copied, so the result includes the codigoAmb and
        // descricao that onde has just stored.
        return onde(l, c) ? std::optional<Comando>(c) : std::nullopt;
    }
    if (l.palavra("DELETE")) {
        c.tipo = Comando::Exclui;
        if (!l.palavra("FROM") || !l.palavra("TUSS"))
            return std::nullopt;
        return onde(l, c) ? std::optional<Comando>(c) : std::nullopt;
    }
    return std::nullopt;
}

// Expects a Comando that passed Interpreta, which ensures at least one column for an insert or
// update and as many values as columns. It does not commit; that is left to the owner of the
// transaction.
void Executa(const Comando& c, db::Database& banco, db::Transaction& tr)
{
    // Column names come from the fixed lists above, never from the line.
    QVariantMap p;
    QString sql;
    if (c.tipo == Comando::Insere) {
        QStringList nomes;
        for (int i = 0; i < c.colunas.size(); ++i) {
            nomes << QLatin1Char(':') + c.colunas[i];
            p.insert(c.colunas[i], c.valores[i]);
        }
        sql = QStringLiteral("insert into TUSS (") + c.colunas.join(QStringLiteral(", ")) +
              QStringLiteral(") values (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
    } else {
        // The W_ prefix keeps the parameters of the row condition apart from those named after
        // columns.
        p.insert(QStringLiteral("W_CODIGOAMB"), c.codigoAmb);
        p.insert(QStringLiteral("W_DESCRICAO"), c.descricao);
        const QString onde = QStringLiteral(" where CODIGOAMB = :W_CODIGOAMB and DESCRICAO = :W_DESCRICAO");
        if (c.tipo == Comando::Exclui) {
            sql = QStringLiteral("delete from TUSS") + onde;
        } else {
            QStringList sets;
            for (int i = 0; i < c.colunas.size(); ++i) {
                // Each column gives its name to its parameter, so AMB90 and AMB92 become "AMB90 =
                // :AMB90, AMB92 = :AMB92". The key put in the map must be that same name.
                sets << c.colunas[i] + QStringLiteral(" = :") + c.colunas[i];
                p.insert(c.colunas[i], c.valores[i]);
            }
            sql = QStringLiteral("update TUSS set ") + sets.join(QStringLiteral(", ")) + onde;
        }
    }
    db::exec(banco, sql, p, &tr);
}

}  // namespace tuss
