// What only the hospital knows, loaded into a new installation from a plain text file it
// edits (ws-implanta): its wards and beds, professional groups, specialties, treatments,
// fee tables with their procedures and currencies, health plans, the CID-10 codes it
// diagnoses with, the streets of its postal codes, stock products (with their units, the stock rooms, the cost centres and the
// opening balances) and the kits the prescription picks, and the professionals'
// appointment slots. Each line of a section is one row (or, for slots, one day's run of
// them): added when missing, kept when its key is there already, refused with the reason
// otherwise; loading the same file again changes nothing.
//
// The file: lines "[section]" open a section; other lines hold the fields separated by
// "|"; empty lines and lines starting with "#" are skipped. It is UTF-8 unless a comment
// before the first section declares another encoding ("# codificação: ISO-8859-1").
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QIODevice;

namespace db {
class Database;
}

struct LinhaImplantacao {
    int numero = 0;       // in the file, from 1
    QString secao;        // lower case, as the file names it
    QStringList campos;   // trimmed
};

struct LeituraImplantacao {
    std::vector<LinhaImplantacao> linhas;
    std::vector<std::pair<int, QString>> erros;   // line number, what is wrong with it
};

// The file read line by line in bounded memory: a line of more than
// TamanhoMaximoLinhaImplantacao bytes, one with bytes its encoding does not hold, or with a
// control character, is refused by its number and skipped. `cada` is given each line of a
// section (`linha`) or each refusal (`erro`, `linha` null) in file order, and returns false
// to stop the reading there.
inline constexpr int TamanhoMaximoLinhaImplantacao = 4096;
using CadaLinhaImplantacao = std::function<bool(int numero, const LinhaImplantacao* linha, const QString& erro)>;
void PercorreArquivoImplantacao(QIODevice& arquivo, const CadaLinhaImplantacao& cada);

// The whole of a text given as UTF-8, for a file already in memory (tests).
LeituraImplantacao LeArquivoImplantacao(const QString& texto);

// A result or refusal as the tool prints it: at most 300 characters, the rest cut with "…".
QString CortaTextoImplantacao(const QString& texto);

// The sections the file may hold, in the order a file should give them (a row may name
// rows of an earlier section).
QStringList SecoesImplantacao();

struct ResultadoImplantacao {
    enum Tipo { Incluida, Mantida, Recusada } tipo = Recusada;
    QString texto;   // what the line is and, when refused, why
};

// Loads one line; the main database holds everything but the stock's side and the postal
// codes: the products go to `estoque` too, and the units, cost centres, stock rooms and
// balances only there, the streets only to `ceps` (such a line is refused without its
// database). `hoje` is the day "hoje" in a slot's date means.
std::vector<ResultadoImplantacao> ImplantaLinha(db::Database& principal, db::Database* estoque,
                                                const LinhaImplantacao& linha, const QDate& hoje,
                                                db::Database* ceps = nullptr);
