/*
 * Turns the first sheet of an .xlsx package into sparse rows of typed values, all inside the
 * constructor; value() and text() afterwards only search that memory. The package is a zip of XML
 * parts: parte inflates one of them and Leitor walks its nodes. The shared texts and the cell
 * styles are loaded before the sheet, because its cells refer to both by index. One refusal text,
 * passed to each call of parte and then set by the loop over the cells, stops the work and ends in
 * error_. A sheet that fails midway leaves no rows behind.
 */
#include "platform/xlsx/XlsxReader.h"

#include "platform/xlsx/Limites.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <libxml/xmlreader.h>
#include <zip.h>

namespace xlsx {

namespace {
namespace WS_UNIDADE {

namespace limites = xlsx::limites;

// One part of the package, never more than the part cap once inflated: the entry's
// stated size is checked first and the bytes while they are read, since the size in the
// directory may lie. An empty array when it is missing; `erro` says why a part was refused.
QByteArray parte(zip_t* pacote, const QString& nome, QString& erro, bool* existe = nullptr)
{
    const QByteArray n = nome.toUtf8();
    const zip_int64_t indice = zip_name_locate(pacote, n.constData(), 0);
    if (existe)
        *existe = indice >= 0;
    // Once one part is refused the next ones are not read, so erro keeps the first reason and a
    // caller may test it once after several calls. existe is answered before this, so it holds
    // even then.
    if (indice < 0 || !erro.isEmpty())
        return {};
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(pacote, zip_uint64_t(indice), 0, &st) != 0)
        return {};
    const auto grande = [&] {
        erro = QStringLiteral("a parte %1 passa de %2 MB descompactada").arg(nome).arg(limites::kParteMB);
        return QByteArray();
    };
    constexpr qint64 limite = qint64(limites::kParteMB) * 1024 * 1024;
    // The stated size counts only when libzip marks it as known; without it, the loop below alone
    // keeps the cap.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(limite))
        return grande();
    zip_file_t* f = zip_fopen_index(pacote, zip_uint64_t(indice), 0);
    if (!f)
        return {};
    QByteArray dados;
    char bloco[65536];
    // The cap is tested before each block is appended, so dados never grows past it.
    for (zip_int64_t lidos; (lidos = zip_fread(f, bloco, sizeof bloco)) > 0;) {
        if (dados.size() + lidos > limite) {
            zip_fclose(f);
            return grande();
        }
        dados.append(bloco, qsizetype(lidos));
    }
    zip_fclose(f);
    return dados;
}

// A streaming reader over one XML part, freed with it.
class Leitor {
public:
    // An empty part gets no parser: proximo() then returns false at once and falhou() stays false.
    // With libxml2's own messages silenced, a malformed part shows only through falhou().
    // XML_PARSE_HUGE lifts the parser's built-in limits, leaving the cap in parte to bound the
    // size.
    explicit Leitor(const QByteArray& xml)
        : r_(xml.isEmpty() ? nullptr
                           : xmlReaderForMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE))
    {
    }
    ~Leitor()
    {
        if (r_)
            xmlFreeTextReader(r_);
    }
    Leitor(const Leitor&) = delete;
    Leitor& operator=(const Leitor&) = delete;

    // The next node; false at the end (or on a malformed part, see falhou()).
    bool proximo()
    {
        if (!r_)
            return false;
        // The result is 1 for a node, 0 at the end and negative on an error. Both of the last
        // return false, so falhou_ is what tells a damaged part from a finished one.
        const int v = xmlTextReaderRead(r_);
        if (v < 0)
            falhou_ = true;
        return v == 1;
    }
    bool falhou() const { return falhou_; }
    bool abre(const char* nome) const { return tipo() == XML_READER_TYPE_ELEMENT && local() == nome; }
    bool fecha(const char* nome) const { return tipo() == XML_READER_TYPE_END_ELEMENT && local() == nome; }
    // A self-closed element such as <v/> sends no end node. Code that raises a flag at a start tag
    // and lowers it at the end tag has to ask this first, or the flag stays up.
    bool vazio() const { return xmlTextReaderIsEmptyElement(r_) == 1; }
    // Blank-only content arrives as a whitespace node and not as text, so both whitespace kinds
    // count; without them a cell holding just a space would lose it.
    bool texto() const
    {
        const int t = tipo();
        return t == XML_READER_TYPE_TEXT || t == XML_READER_TYPE_SIGNIFICANT_WHITESPACE ||
               t == XML_READER_TYPE_CDATA || t == XML_READER_TYPE_WHITESPACE;
    }
    QString valor() const
    {
        // The reader owns this string, so it is copied and not freed; the one in atributo() is
        // allocated for the caller and must be freed.
        const xmlChar* v = xmlTextReaderConstValue(r_);
        return v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    }
    QString atributo(const char* nome) const
    {
        xmlChar* v = xmlTextReaderGetAttribute(r_, reinterpret_cast<const xmlChar*>(nome));
        if (!v)
            return {};
        const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
        xmlFree(v);
        return s;
    }
    // An attribute by its local name, whatever its namespace prefix ("r:id").
    QString atributoLocal(const char* nome) const
    {
        QString achado;
        // Walking the attributes moves the reader off the element. valor() relies on that to read
        // the attribute found.
        if (xmlTextReaderMoveToFirstAttribute(r_) == 1) {
            do {
                const xmlChar* n = xmlTextReaderConstLocalName(r_);
                if (n && qstrcmp(reinterpret_cast<const char*>(n), nome) == 0) {
                    achado = valor();
                    break;
                }
            } while (xmlTextReaderMoveToNextAttribute(r_) == 1);
            // Without the step back, later calls of abre() or atributo() would be looking at an
            // attribute node.
            xmlTextReaderMoveToElement(r_);
        }
        return achado;
    }

private:
    int tipo() const { return xmlTextReaderNodeType(r_); }
    // The name comes without its prefix, so <x:row> matches "row" as <row> does.
    QByteArray local() const
    {
        const xmlChar* n = xmlTextReaderConstLocalName(r_);
        return n ? QByteArray(reinterpret_cast<const char*>(n)) : QByteArray();
    }
    xmlTextReaderPtr r_;
    bool falhou_ = false;
};

// The texts of <si> items; runs are joined, phonetic hints left out.
QStringList textosCompartilhados(const QByteArray& xml)
{
    QStringList textos;
    Leitor l(xml);
    QString atual;
    bool dentro = false, fonetica = false, emTexto = false;
    while (l.proximo()) {
        if (l.abre("si")) {
            dentro = true;
            atual.clear();
            // An empty item still takes its place in the list: cells point to texts by position,
            // and a skipped one would shift all that follow.
            if (l.vazio()) {
                textos.append(QString());
                dentro = false;
            }
        } else if (l.fecha("si")) {
            textos.append(atual);
            dentro = false;
        } else if (l.abre("rPh")) {
            // Phonetic runs hold <t> elements of their own, so emTexto alone would let their text
            // in.
            fonetica = !l.vazio();
        } else if (l.fecha("rPh")) {
            fonetica = false;
        } else if (l.abre("t")) {
            emTexto = !l.vazio();
        } else if (l.fecha("t")) {
            emTexto = false;
        } else if (dentro && emTexto && !fonetica && l.texto()) {
            atual += l.valor();
        }
    }
    return textos;
}

// How a cell's number is to be read; a format without date or time letters is Numero.
enum class Tipo { Numero, Data, DataHora, Hora };

// What a number format shows: a date, a time, both, or a plain number.
Tipo tipoDoFormato(int id, const QString& codigo)
{
    // Built-in formats are known by number alone and the styles part need not spell out their
    // codes, so the id is tested before codigo.
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return id == 22 ? Tipo::DataHora : Tipo::Data;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return Tipo::Hora;
    if (codigo.isEmpty())
        return Tipo::Numero;
    // Quoted texts, escapes and colours say nothing about dates.
    QString c = codigo;
    // Without this the d of [Red] or the d and y in 0 "days" would turn a plain number into a
    // date.
    c.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\\\.|\\[[^\\]]*\\]")));
    c = c.toLower();
    // The letter m is a month or a minute, and counts as a month only when the code has neither h
    // nor s: "mmm/yy" is a date, "hh:mm" a time, "dd/mm/yyyy hh:mm" both.
    const bool data = c.contains(u'd') || c.contains(u'y') || (c.contains(u'm') && !c.contains(u'h') && !c.contains(u's'));
    const bool hora = c.contains(u'h') || c.contains(u's');
    if (data && hora)
        return Tipo::DataHora;
    if (data)
        return Tipo::Data;
    if (hora)
        return Tipo::Hora;
    return Tipo::Numero;
}

// The kind of each cell style (by its index in cellXfs).
QList<Tipo> tiposDosEstilos(const QByteArray& xml)
{
    QHash<int, QString> formatos;
    QList<Tipo> tipos;
    Leitor l(xml);
    // Other lists in the styles part hold <xf> elements too; only those of cellXfs are counted, as
    // a cell's style is an index into that list.
    bool emXfs = false;
    while (l.proximo()) {
        if (l.abre("numFmt"))
            formatos.insert(l.atributo("numFmtId").toInt(), l.atributo("formatCode"));
        else if (l.abre("cellXfs"))
            emXfs = !l.vazio();
        else if (l.fecha("cellXfs"))
            emXfs = false;
        else if (emXfs && l.abre("xf")) {
            // The custom formats stand before cellXfs in the part, so formatos is filled by now. A
            // built-in id finds no code there and gets an empty one.
            const int id = l.atributo("numFmtId").toInt();
            tipos.append(tipoDoFormato(id, formatos.value(id)));
        }
    }
    return tipos;
}

// A cell reference ("AB12"): its column and row from 0, -1 where the reference has none
// (a cell may leave them to its place in the row). Empty when it is valid and within the
// sheet's bounds, else why not.
QString referencia(const QString& ref, int& coluna, int& linha)
{
    // Both start at -1 so that an empty reference, which is valid, leaves the cell to its place in
    // the row.
    coluna = linha = -1;
    qsizetype i = 0;
    qint64 c = 0;
    for (; i < ref.size(); ++i) {
        const char16_t ch = ref.at(i).toUpper().unicode();
        if (ch < u'A' || ch > u'Z')
            break;
        // Stopping at a fourth letter keeps c small however long the text is; three letters reach
        // at most 18278.
        if (i == 3)
            return QStringLiteral("a referência de célula %1 tem mais de três letras").arg(ref);
        // Base 26 with digits from 1 to 26, without a zero. For "AB12", A gives 1 and B gives 1 *
        // 26 + 2 = 28, so the column from 0 is 27 and the row 11.
        c = c * 26 + (ch - u'A' + 1);
    }
    if (c > limites::kColunas)
        return QStringLiteral("a célula %1 passa da última coluna, XFD").arg(ref);
    if (i > 0)
        coluna = int(c - 1);
    const QString digitos = ref.mid(i);
    if (digitos.isEmpty())
        return {};
    bool ok = false;
    const qint64 r = digitos.toLongLong(&ok);
    // Rows count from 1 in a reference, so "A0" is refused, as is anything after the letters that
    // is not a number.
    if (!ok || r < 1)
        return QStringLiteral("a referência de célula %1 é inválida").arg(ref);
    if (r > limites::kLinhas)
        return QStringLiteral("a célula %1 passa da última linha, 1048576").arg(ref);
    linha = int(r - 1);
    return {};
}

// Serial day numbers count from 30/12/1899; the spreadsheet's 29/02/1900 (serial 60)
// never existed, so earlier serials are one day off.
QDateTime deSerial(double serial)
{
    // floor and not truncation, so the fraction taken as the time of day is never negative.
    double dias = std::floor(serial);
    const QDate base = dias < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    // Milliseconds are rounded to absorb the error of the stored fraction. For 45000.5 the day is
    // 45000, which is 15/03/2023, and 0.5 gives 43200000 ms, which is 12:00.
    qint64 ms = std::llround((serial - dias) * 86400000.0);
    // A fraction just under 1 can round up to a full day, which is no valid QTime; it becomes
    // midnight of the next day.
    if (ms >= 86400000) {
        ms -= 86400000;
        dias += 1;
    }
    return QDateTime(base.addDays(qint64(dias)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// Keeps only the part that the format shows: 1.25 formatted as a time is 06:00 with its day
// dropped, and one formatted as a date loses its hour. A plain number comes back as the double it
// was.
QVariant comoData(double serial, Tipo tipo)
{
    const QDateTime d = deSerial(serial);
    switch (tipo) {
    case Tipo::Data:
        return d.date();
    case Tipo::DataHora:
        return d;
    case Tipo::Hora:
        return d.time();
    case Tipo::Numero:
        break;
    }
    return serial;
}

QString numero(double v)
{
    // Up to 15 significant digits: what the spreadsheet program shows of a stored double.
    QString t = QString::number(v, 'f', 15);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    const QString g = QString::number(v, 'g', 15);
    if (!g.contains(QLatin1Char('e')) && g.size() < t.size())
        t = g;
    // Negative zero, and negatives too small for 15 decimals, reach this point as "-0".
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace WS_UNIDADE
}  // namespace

XlsxReader::XlsxReader(const QString& path)
{
    namespace u = WS_UNIDADE;
    if (!QFile::exists(path)) {
        error_ = QStringLiteral("Arquivo não encontrado: %1").arg(path);
        return;
    }
    int erro = 0;
    zip_t* pacote = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &erro);
    if (!pacote) {
        error_ = QStringLiteral("Não foi possível ler a planilha %1: o arquivo não é uma planilha .xlsx válida").arg(path);
        return;
    }
    // Closes the package on every way out of the constructor. Nothing was changed, so it is
    // discarded and not written back.
    struct Fecha {
        zip_t* p;
        ~Fecha() { zip_discard(p); }
    } fecha{pacote};

    // The first sheet of the workbook, through its relationship.
    QString recusa;
    QString idFolha;
    {
        bool existe = false;
        u::Leitor l(u::parte(pacote, QStringLiteral("xl/workbook.xml"), recusa, &existe));
        // A zip can open well and still be something else; a missing workbook part is what tells
        // them apart.
        if (!existe) {
            error_ = QStringLiteral("Não foi possível ler a planilha %1: o arquivo não é uma planilha .xlsx válida").arg(path);
            return;
        }
        while (l.proximo())
            if (l.abre("sheet")) {
                // Matches the prefixed r:id and not sheetId, since whole local names are compared.
                // The loop stops at the first sheet.
                idFolha = l.atributoLocal("id");
                break;
            }
    }
    QString alvo;
    if (!idFolha.isEmpty()) {
        u::Leitor l(u::parte(pacote, QStringLiteral("xl/_rels/workbook.xml.rels"), recusa));
        while (l.proximo())
            if (l.abre("Relationship") && l.atributo("Id") == idFolha) {
                alvo = l.atributo("Target");
                break;
            }
    }
    // Used when the workbook names no relationship or the relationship is not found.
    if (alvo.isEmpty())
        alvo = QStringLiteral("worksheets/sheet1.xml");
    // Targets are relative to xl/ unless they start with a slash, and names inside the zip have no
    // leading slash: "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both give
    // "xl/worksheets/sheet1.xml".
    alvo = alvo.startsWith(u'/') ? alvo.mid(1) : QStringLiteral("xl/") + alvo;

    const QStringList textos = u::textosCompartilhados(u::parte(pacote, QStringLiteral("xl/sharedStrings.xml"), recusa));
    const QList<u::Tipo> estilos = u::tiposDosEstilos(u::parte(pacote, QStringLiteral("xl/styles.xml"), recusa));

    bool existe = false;
    const QByteArray folha = u::parte(pacote, alvo, recusa, &existe);
    // Covers all the parts read so far, and stands before the test for a missing sheet so that a
    // refusal is the reason reported.
    if (!recusa.isEmpty()) {
        error_ = limites::invalida(path, recusa);
        return;
    }
    if (!existe) {
        error_ = QStringLiteral("A planilha %1 não tem folhas.").arg(path);
        return;
    }
    u::Leitor l(folha);
    int linha = -1, coluna = -1;
    QString tipoCelula;
    int estilo = 0;
    QString v, inline_;
    bool emV = false, emIs = false, emT = false, temV = false;
    // Stores the cell just finished, from the state the loop below has gathered. The type decides
    // what v means: an index into the shared texts, literal text, or a number that the style may
    // turn into a date. A cell outside any row, or one that was self-closed, has -1 in linha or
    // coluna and is passed over.
    const auto guarda = [&] {
        if (linha < 0 || coluna < 0)
            return;
        QVariant valor;
        if (tipoCelula == QLatin1String("s")) {
            bool ok = false;
            const int i = v.trimmed().toInt(&ok);
            // An index outside the list leaves valor invalid, so the cell is not stored and reads
            // as empty.
            if (ok && i >= 0 && i < textos.size())
                valor = textos.at(i);
        } else if (tipoCelula == QLatin1String("inlineStr")) {
            valor = inline_;
        } else if (tipoCelula == QLatin1String("str") || tipoCelula == QLatin1String("e")) {
            if (temV)
                valor = v;
        } else if (temV && !v.trimmed().isEmpty()) {
            // Content that does not parse as a number is kept as text. Booleans stay 0 or 1 as
            // doubles, whatever their style says.
            bool ok = false;
            const double d = v.trimmed().toDouble(&ok);
            if (!ok)
                valor = v;
            else if (tipoCelula == QLatin1String("b"))
                valor = d;
            else
                valor = u::comoData(d, estilo >= 0 && estilo < estilos.size() ? estilos.at(estilo) : u::Tipo::Numero);
        }
        // Empty texts are dropped here, so they neither take memory nor widen the sheet.
        if (!valor.isValid() || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty()))
            return;
        // Rows are kept whole, cells only where they hold something: what a sheet takes
        // follows the cells it has, never how far apart they lie.
        if (int(rows_.size()) <= linha)
            rows_.resize(size_t(linha) + 1);
        // Taken only after the resize, which may move the rows in memory.
        auto& r = rows_[size_t(linha)];
        // Each row stays sorted by column even if the file lists its cells out of order, because
        // value() searches it by halves. When a column comes twice, the later cell replaces the
        // earlier.
        const auto pos = std::lower_bound(r.begin(), r.end(), coluna,
                                          [](const Celula& a, int c) { return a.first < c; });
        if (pos != r.end() && pos->first == coluna)
            pos->second = valor;
        else
            r.insert(pos, Celula{coluna, valor});
        columns_ = std::max(columns_, coluna + 1);
    };
    // Rows and cells may leave out their position and then follow the one before: after <row
    // r="5">, a <row> without r is row 6, index 5.
    int proximaLinha = 0, proximaColuna = 0;
    // A refusal set inside the loop ends it before the next node, so positions out of bounds are
    // never stored.
    while (recusa.isEmpty() && l.proximo()) {
        if (l.abre("row")) {
            const QString r = l.atributo("r");
            bool ok = false;
            const qint64 n = r.toLongLong(&ok);
            if (!r.isEmpty() && (!ok || n < 1))
                recusa = QStringLiteral("o número de linha %1 é inválido").arg(r);
            else if (n > limites::kLinhas)
                recusa = QStringLiteral("a linha %1 passa da última linha, 1048576").arg(r);
            linha = ok ? int(n - 1) : proximaLinha;
            // Catches the row without a number that follows the last allowed one, which the test
            // on n cannot see.
            if (recusa.isEmpty() && linha >= limites::kLinhas)
                recusa = QStringLiteral("a folha passa da última linha, 1048576");
            proximaLinha = linha + 1;
            proximaColuna = 0;
        } else if (l.abre("c")) {
            int c = -1, rLinha = -1;
            // The row in the reference is checked but not used further: the cell belongs to the
            // <row> around it.
            recusa = u::referencia(l.atributo("r"), c, rLinha);
            coluna = c >= 0 ? c : proximaColuna;
            if (recusa.isEmpty() && coluna >= limites::kColunas)
                recusa = QStringLiteral("a linha %1 passa da última coluna, XFD").arg(linha + 1);
            // Moved on before a self-closed cell gives up its column below, so an empty cell still
            // holds its place for the next one.
            proximaColuna = coluna + 1;
            tipoCelula = l.atributo("t");
            // A cell without a style attribute gives 0, the first entry of cellXfs.
            estilo = l.atributo("s").toInt();
            v.clear();
            inline_.clear();
            temV = false;
            if (l.vazio())
                coluna = -1;   // a styled cell without a value
        } else if (l.fecha("c")) {
            // Called at the end tag, when the value is complete, since its text may come in
            // several nodes.
            guarda();
            coluna = -1;
        } else if (l.abre("v")) {
            emV = !l.vazio();
            temV = true;
        } else if (l.fecha("v")) {
            emV = false;
        } else if (l.abre("is")) {
            emIs = !l.vazio();
        } else if (l.fecha("is")) {
            emIs = false;
        } else if (l.abre("t")) {
            emT = !l.vazio();
        } else if (l.fecha("t")) {
            emT = false;
        } else if (l.texto()) {
            // Text outside these elements, such as the formula in <f>, matches neither case and is
            // dropped.
            if (emV)
                v += l.valor();
            else if (emIs && emT)
                inline_ += l.valor();
        }
    }
    // Whatever was stored before the failure is thrown away, so an error never comes with half a
    // sheet.
    if (!recusa.isEmpty() || l.falhou()) {
        rows_.clear();
        columns_ = 0;
        error_ = !recusa.isEmpty() ? limites::invalida(path, recusa)
                                   : QStringLiteral("Não foi possível ler a planilha %1: planilha danificada").arg(path);
    }
}

QVariant XlsxReader::value(int row, int column) const
{
    // Only the row needs an upper bound; a column past the last stored cell is simply not found
    // below.
    if (row < 0 || column < 0 || row >= int(rows_.size()))
        return {};
    const auto& r = rows_[size_t(row)];
    // Relies on the order that guarda keeps. A gap between cells ends on the next larger column,
    // hence the comparison before the value is returned.
    const auto pos = std::lower_bound(r.begin(), r.end(), column, [](const Celula& a, int c) { return a.first < c; });
    return pos != r.end() && pos->first == column ? pos->second : QVariant();
}

QString XlsxReader::text(int row, int column) const
{
    return textOf(value(row, column));
}

// Uses the value alone and not the cell it came from. Numbers get the decimal comma, texts pass
// unchanged and an invalid QVariant gives an empty text.
QString XlsxReader::textOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return WS_UNIDADE::numero(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return value.toString();
    }
}

}  // namespace xlsx
