// The set-up file as lines of sections (xImplantacao.h).
#include "core/xImplantacao.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

#include "core/xImplantacaoCEP.h"
#include "core/xImplantacaoCID.h"
#include "core/xImplantacaoClientes.h"
#include "core/xImplantacaoGuias.h"
#include "core/xImplantacaoLaboratorio.h"
#include "core/xImplantacaoPlanos.h"
#include "core/xImplantacaoPrecos.h"
#include "core/xImplantacaoUsuarios.h"

// Turns a set-up file into section rows, or into refusals by line number, without loading anything
// itself. Each physical line is read under a byte bound, checked for a comment, decoded, searched
// for control characters and only then taken as a header or split into fields. The encoding and
// the current section carry over from line to line, so the order of the file matters. The list
// here decides which headers are accepted and is quoted in the refusal of others; headers are
// lower-cased before the lookup, so a name added to it must be lower case.
QStringList SecoesImplantacao()
{
    // Plans before the prices and guide numbers that name them, procedures before the
    // slots that book them and the laboratory codes of their exams; departments before the
    // users in them, plans before their customers, kits and products before the kits'
    // diluents.
    return QStringList{QStringLiteral("grupos"), QStringLiteral("especialidades"), QStringLiteral("tabelas")} +
           SecoesImplantacaoPlanos() + QStringList{QLatin1String(SecaoImplantacaoGuias)} +
           QStringList{QStringLiteral("tratamentos"), QStringLiteral("alas"),     QStringLiteral("leitos"),
                       QStringLiteral("salas"),       QStringLiteral("triagem"),  QStringLiteral("materiais de coleta"),
                       QStringLiteral("contas contabeis"), QStringLiteral("unidades"), QStringLiteral("produtos"),
                       QStringLiteral("kits"),        QStringLiteral("diluentes"),
                       QStringLiteral("centros de custo"), QStringLiteral("estoques"), QStringLiteral("saldos"),
                       QLatin1String(SecaoImplantacaoCID), QLatin1String(SecaoImplantacaoCEP)} +
           SecoesImplantacaoPrecos() +
           QStringList{QLatin1String(SecaoImplantacaoLaboratorio), QStringLiteral("horarios")} +
           SecoesImplantacaoUsuarios() + QStringList{QLatin1String(SecaoImplantacaoClientes)};
}

namespace {
namespace WS_UNIDADE {

// "# codificação: ISO-8859-1" (or "# encoding: ..."), read on the line's bytes: it comes
// before anything is decoded.
QByteArray codificacaoDeclarada(const QByteArray& bytes)
{
    // The bytes are matched as Latin-1, where "ç" and "ã" saved in UTF-8 show up as two characters
    // each; \S* accepts them in either encoding, and also the plain "codificacao".
    static const QRegularExpression declaracao(
        QStringLiteral("^#\\s*(?:codifica\\S*o|encoding)\\s*:\\s*([A-Za-z0-9_.:-]+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = declaracao.match(QString::fromLatin1(bytes).trimmed());
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

// The line's bytes without their end; `longa` when the line passed the bound (the rest of
// it is read and dropped).
QByteArray proximaLinha(QIODevice& arquivo, bool& longa)
{
    // Room for the longest accepted line with its "\r\n" (4096 + 2) and one byte more. A 4097-byte
    // line with "\r\n" still fits whole, and is caught by the size check at the end.
    QByteArray bytes = arquivo.readLine(TamanhoMaximoLinhaImplantacao + 3);
    longa = false;
    // No newline with data still left means the bound was hit; a last line without a newline is at
    // the end and passes. The rest is dropped in pieces, so that the next call starts on a real
    // line and the numbering holds.
    if (!bytes.endsWith('\n') && !arquivo.atEnd()) {
        longa = true;
        while (!arquivo.atEnd())
            if (arquivo.readLine(65536).endsWith('\n'))
                break;
    }
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    longa = longa || bytes.size() > TamanhoMaximoLinhaImplantacao;
    return bytes;
}

}  // namespace WS_UNIDADE
}  // namespace

void PercorreArquivoImplantacao(QIODevice& arquivo, const CadaLinhaImplantacao& cada)
{
    namespace d = WS_UNIDADE;
    QByteArray codificacao("UTF-8");
    QString secao;
    bool antesDasSecoes = true;
    // Passes on the answer of `cada`: false ends the whole reading, so each refusal below returns
    // on it.
    const auto recusa = [&cada](int numero, const QString& erro) { return cada(numero, nullptr, erro); };
    for (int numero = 1; !arquivo.atEnd(); ++numero) {
        bool longa = false;
        QByteArray bytes = d::proximaLinha(arquivo, longa);
        if (longa) {
            if (!recusa(numero, QStringLiteral("a linha passa de %1 bytes: não foi lida").arg(TamanhoMaximoLinhaImplantacao)))
                return;
            continue;
        }
        // The mark has to go before the test for "#", or a declaration on the first line would not
        // be seen as a comment.
        if (numero == 1 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        // Comments are skipped undecoded; one before the sections may name the encoding.
        if (bytes.trimmed().startsWith('#')) {
            const QByteArray declarada = antesDasSecoes ? d::codificacaoDeclarada(bytes) : QByteArray();
            if (declarada.isEmpty())
                continue;
            // An unknown name is refused and the encoding in force stays, so the following lines
            // are still read.
            if (!QStringDecoder(declarada.constData()).isValid()) {
                if (!recusa(numero, QStringLiteral("codificação desconhecida \"%1\" (use UTF-8, ISO-8859-1 ou windows-1252)")
                                        .arg(QString::fromLatin1(declarada))))
                    return;
                continue;
            }
            codificacao = declarada;
            continue;
        }
        // A new decoder for each line, so that an error or a half-read sequence does not spill
        // into the next one.
        QStringDecoder decodificador(codificacao.constData());
        // Decoding is lazy and runs on conversion to QString; hasError() means something only
        // after this.
        const QString texto = decodificador.decode(bytes);
        if (decodificador.hasError()) {
            if (!recusa(numero, QStringLiteral("a linha tem bytes que não são %1: salve o arquivo em UTF-8, ou declare a "
                                               "codificação dele na primeira linha (# codificação: ISO-8859-1)")
                                    .arg(QString::fromLatin1(codificacao))))
                return;
            continue;
        }
        // Tested before trimming, which would silently remove some of these characters at the
        // ends. It also catches a windows-1252 file declared as ISO-8859-1: its curly quote 0x93
        // becomes the control character U+0093.
        const auto controle = std::find_if(texto.cbegin(), texto.cend(), [](QChar c) {
            return c.category() == QChar::Other_Control && c != QLatin1Char('\t');
        });
        if (controle != texto.cend()) {
            if (!recusa(numero, QStringLiteral("caractere de controle U+%1 na coluna %2")
                                    .arg(uint(controle->unicode()), 4, 16, QLatin1Char('0'))
                                    .arg(controle - texto.cbegin() + 1)))
                return;
            continue;
        }
        const QString linha = texto.trimmed();
        if (linha.isEmpty())
            continue;
        if (linha.startsWith(QLatin1Char('['))) {
            antesDasSecoes = false;
            // "[ Leitos ]" gives "leitos"; without the closing bracket the name stays empty and is
            // refused as unknown.
            const QString nome = linha.endsWith(QLatin1Char(']')) ? linha.mid(1, linha.size() - 2).trimmed().toLower()
                                                                   : QString();
            if (!SecoesImplantacao().contains(nome)) {
                // Without this, the rows under an unknown header would be loaded into the section
                // before it; now each is refused as outside a section.
                secao.clear();
                if (!recusa(numero, QStringLiteral("seção desconhecida %1 (use %2)")
                                        .arg(linha, SecoesImplantacao().join(QStringLiteral(", ")))))
                    return;
                continue;
            }
            secao = nome;
            continue;
        }
        if (secao.isEmpty()) {
            if (!recusa(numero, QStringLiteral("linha fora de uma seção: %1").arg(linha)))
                return;
            continue;
        }
        LinhaImplantacao l{numero, secao, {}};
        // Empty fields keep their place: "a||b" gives three fields, the middle one empty. There is
        // no escape for "|" inside a field.
        for (const QString& campo : linha.split(QLatin1Char('|')))
            l.campos << campo.trimmed();
        // `l` lives only for this call; a callback that keeps the row must copy it.
        if (!cada(numero, &l, {}))
            return;
    }
}

LeituraImplantacao LeArquivoImplantacao(const QString& texto)
{
    LeituraImplantacao r;
    QByteArray bytes = texto.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PercorreArquivoImplantacao(buffer, [&r](int numero, const LinhaImplantacao* linha, const QString& erro) {
        if (linha)
            r.linhas.push_back(*linha);
        else
            r.erros.emplace_back(numero, erro);
        return true;
    });
    return r;
}

QString CortaTextoImplantacao(const QString& texto)
{
    constexpr qsizetype maximo = 300;
    // 300 characters pass whole; 301 become the first 299 and the "…".
    return texto.size() <= maximo ? texto : texto.left(maximo - 1) + QChar(0x2026);
}
