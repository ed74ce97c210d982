/*
 * Finds out how large the sheets of an .xls say they are without reading a single cell.
 * RecusaDimensoesXls bounds the file by size, loads it whole and passes the bytes to fluxoDoLivro,
 * which rebuilds the sector tables of the compound document and joins the workbook stream out of
 * scattered sectors. The records of that stream are then walked one by one for their declared
 * sizes. An empty stream has no records, so such a file ends with an empty answer, which means no
 * refusal.
 */
#include "platform/xlsx/XlsDimensoes.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <vector>

#include "platform/xlsx/Limites.h"

namespace xlsx {

namespace {
namespace WS_UNIDADE {

namespace limites = xlsx::limites;

// Outside the data the answer is 0xFFFFFFFF, an index beyond the tables built here, so a read past
// the end also ends a chain.
quint32 u32(const QByteArray& b, qint64 pos)
{
    return pos + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + pos) : 0xFFFFFFFF;
}

// Outside the data the answer is 0, which fails the range test on the sector shifts and matches no
// record looked for.
quint16 u16(const QByteArray& b, qint64 pos)
{
    return pos + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + pos) : 0;
}

// The bytes of a chain of sectors of `tamanho` bytes, sector k of `fonte` starting at
// (k + salto) * tamanho; a chain that loops or leaves the table ends where it breaks.
QByteArray cadeia(const QByteArray& fonte, const std::vector<quint32>& tabela, quint32 s, quint32 tamanho, int salto)
{
    QByteArray b;
    // A chain without a loop visits each entry at most once, so counting the steps against the
    // table's size is enough to stop one that loops.
    for (size_t n = 0; s < tabela.size() && n <= tabela.size(); ++n) {
        const qint64 base = (qint64(s) + salto) * tamanho;
        if (base + tamanho > fonte.size())
            break;
        b.append(fonte.constData() + base, qsizetype(tamanho));
        s = tabela[s];
    }
    return b;
}

std::vector<quint32> tabelaDe(const QByteArray& b)
{
    std::vector<quint32> t;
    t.reserve(size_t(b.size() / 4));
    for (qsizetype i = 0; i + 4 <= b.size(); i += 4)
        t.push_back(qFromLittleEndian<quint32>(b.constData() + i));
    return t;
}

// The workbook stream of a compound document (the container of an .xls); empty when the
// file is none or has none.
QByteArray fluxoDoLivro(const QByteArray& d)
{
    if (d.size() < 512 || !d.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return {};
    // The header gives sizes as powers of two: 9 means 512 bytes, 6 means 64. The bounds are
    // tested before the shifts, so neither shift can exceed the width of the integer and setor / 4
    // is never 0.
    const int deslocamento = u16(d, 0x1E), deslocamentoMini = u16(d, 0x20);
    if (deslocamento < 7 || deslocamento > 16 || deslocamentoMini < 2 || deslocamentoMini > deslocamento)
        return {};
    const quint32 setor = 1u << deslocamento, miniSetor = 1u << deslocamentoMini;
    const quint32 corte = u32(d, 0x38);
    const size_t setores = size_t(d.size() / setor);

    // The allocation table's own sectors: 109 in the header, the others in a chain.
    std::vector<quint32> daFat;
    for (int i = 0; i < 109; ++i)
        daFat.push_back(u32(d, 0x4C + 4 * i));
    quint32 difat = u32(d, 0x44);
    // Each sector of this chain ends with the number of the next: at 512 bytes, 127 entries and
    // the link at offset 508. The count n stops a chain that loops.
    for (size_t n = 0; difat < setores && n < setores; ++n) {
        const qint64 base = (qint64(difat) + 1) * setor;
        for (quint32 i = 0; i + 1 < setor / 4; ++i)
            daFat.push_back(u32(d, base + 4 * i));
        difat = u32(d, base + setor - 4);
    }
    // The parts are joined in order because an entry's position is the number of the sector it
    // describes: with 128 entries a part, sector 130 is the third entry of the second part.
    std::vector<quint32> fat;
    for (quint32 s : daFat) {
        if (s >= setores)
            continue;
        const std::vector<quint32> parte = tabelaDe(d.mid((qint64(s) + 1) * setor, setor));
        fat.insert(fat.end(), parte.begin(), parte.end());
    }
    const QByteArray diretorio = cadeia(d, fat, u32(d, 0x30), setor, 1);
    const std::vector<quint32> miniFat = tabelaDe(cadeia(d, fat, u32(d, 0x3C), setor, 1));
    QByteArray miniFluxo;
    // The root entry comes first in a compound document, so miniFluxo is filled before a small
    // workbook stream needs it.
    for (qsizetype e = 0; e + 128 <= diretorio.size(); e += 128) {
        const char* p = diretorio.constData() + e;
        const int bytesNome = qFromLittleEndian<quint16>(p + 0x40);
        const int tipo = quint8(p[0x42]);
        const quint32 primeiro = qFromLittleEndian<quint32>(p + 0x74);
        const quint32 tamanho = qFromLittleEndian<quint32>(p + 0x78);
        if (tipo == 5)   // the root: the small streams live in its stream
            miniFluxo = cadeia(d, fat, primeiro, setor, 1);
        if (tipo != 2 || bytesNome < 2 || bytesNome > 64)
            continue;
        // The stored length is in bytes and includes the closing zero: "Workbook" has 18, and 18 /
        // 2 - 1 gives its 8 characters.
        const QString nome = QString::fromUtf16(reinterpret_cast<const char16_t*>(p), bytesNome / 2 - 1);
        if (nome.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) != 0 &&
            nome.compare(QLatin1String("Book"), Qt::CaseInsensitive) != 0)
            continue;
        // Streams below the header's cutoff lie in small sectors inside the root's stream. That
        // stream has no header in front of it, hence a salto of 0 instead of 1.
        const QByteArray b = tamanho >= corte ? cadeia(d, fat, primeiro, setor, 1)
                                              : cadeia(miniFluxo, miniFat, primeiro, miniSetor, 0);
        // A chain gives whole sectors, so the padding after the stated length is cut: 5000 bytes
        // come as 5120 with sectors of 512.
        return b.left(qsizetype(tamanho));
    }
    return {};
}

}  // namespace WS_UNIDADE
}  // namespace

QString RecusaDimensoesXls(const QString& path)
{
    namespace u = WS_UNIDADE;
    // Tested before readAll, which would otherwise bring a file of any size into memory.
    const qint64 limite = qint64(limites::kParteMB) * 1024 * 1024;
    if (QFileInfo(path).size() > limite)
        return QStringLiteral("o arquivo passa de %1 MB").arg(limites::kParteMB);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray livro = u::fluxoDoLivro(f.readAll());
    // Each sheet's DIMENSIONS record (0x0200): the first unused row and column, 32-bit
    // rows from BIFF8 on, 16-bit before.
    for (qint64 pos = 0; pos + 4 <= livro.size();) {
        const quint16 id = u::u16(livro, pos), tamanho = u::u16(livro, pos + 2);
        if (id == 0x0200 && (tamanho == 14 || tamanho == 10)) {
            const qint64 linhas = tamanho == 14 ? qint64(u::u32(livro, pos + 8)) : u::u16(livro, pos + 6);
            const qint64 colunas = u::u16(livro, pos + (tamanho == 14 ? 14 : 10));
            if (linhas > limites::kLinhas)
                return QStringLiteral("uma folha declara %1 linhas, mais que 1048576").arg(linhas);
            if (colunas > limites::kColunas)
                return QStringLiteral("uma folha declara %1 colunas, mais que 16384").arg(colunas);
            // The product needs 64 bits: 1048576 rows of 16384 columns are 17179869184 cells.
            if (linhas * colunas > limites::kCelulasXls)
                return QStringLiteral("uma folha declara %1 linhas de %2 colunas, mais que %3 células")
                    .arg(linhas)
                    .arg(colunas)
                    .arg(limites::kCelulasXls);
        }
        pos += 4 + tamanho;
    }
    return {};
}

}  // namespace xlsx
