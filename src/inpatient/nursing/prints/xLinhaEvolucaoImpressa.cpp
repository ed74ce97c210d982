/*
 * Turns a note's row into the short texts its print shows. LinhaEvolucaoImpressa copies the row
 * into a map with upper-case keys, and LinhaSinaisEvolucao looks its columns up there by those
 * same keys, driven by two tables that fix order and wording. The remaining functions work on
 * plain values and share no state, so they can be called in any order.
 */
#include "inpatient/nursing/prints/xLinhaEvolucaoImpressa.h"

#include <QLocale>
#include <QUrl>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace {
namespace WS_UNIDADE {

struct SinalImpresso {
    const char* coluna;
    const char* rotulo;
    const char* sufixo;
};

// Table order is print order. Every suffix has to end in the two characters ", ", since
// LinhaSinaisEvolucao cuts exactly two from the end of the line.
constexpr SinalImpresso kSinaisImpressos[] = {
    {"TEMPERATURA", "Temperatura:", ", "}, {"FR", "FR:", ", "},        {"FC", "FC:", ", "},
    {"PAS", "PAS:", ", "},                 {"PAD", "PAD:", ", "},      {"PAM", "PAM:", ", "},
    {"PIC", "PIC:", ", "},                 {"SO2", "SO2:", "%, "},     {"GLICEMIA", "glicemia:", ", "},
    {"DOR", "escala de dor:", ", "},       {"VO", "VO:", ", "},        {"IV", "IV:", ", "},
    {"MED", "MED:", ", "},                 {"SANGUE", "sangue:", ", "}, {"DIURESE", "diurese:", ", "},
    {"GI", "GI:", ", "},                   {"DRE", "DRE:", ", "},
};

// These texts carry their own ", " for the same cut.
constexpr std::pair<const char*, const char*> kSintomasImpressos[] = {
    {"SONOLENCIA", "sonolencia, "}, {"CONFUSAOMENTAL", "confusao mental, "}, {"AGITACAO", "agitação, "},
    {"COMA", "coma, "},             {"DISPNEIA", "dispnéia, "},             {"NECESSITAO2", "necessita de o2, "},
};

QString valorSinal(const QVariant& v)
{
    // Floating values get the Brazilian decimal comma, so 36.5 prints as "36,5"; ten significant
    // digits keep binary rounding noise out.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'g', 10);
    return v.toString().trimmed();
}

}  // namespace WS_UNIDADE
}  // namespace

QVariantMap LinhaEvolucaoImpressa(db::DataSet& conjunto)
{
    QVariantMap linha;
    // Map lookups are case-sensitive, so the upper-casing makes them independent of how the query
    // spelled a column.
    for (const auto& f : conjunto.fields())
        linha.insert(f->fieldName().toUpper(), f->value());
    return linha;
}

QString LinhaSinaisEvolucao(const QVariantMap& linha, bool omiteIVZero)
{
    namespace d = WS_UNIDADE;
    QString texto;
    for (const d::SinalImpresso& s : d::kSinaisImpressos) {
        const QVariant v = linha.value(QString::fromLatin1(s.coluna));
        // A numeric zero is a value and still prints; just null and blank columns are skipped.
        if (v.isNull() || !v.isValid() || d::valorSinal(v).isEmpty())
            continue;
        const QString valor = d::valorSinal(v);
        // Compared as printed text, so a floating 0.0 also counts as "0" while "0,5" stays.
        if (omiteIVZero && qstrcmp(s.coluna, "IV") == 0 && valor == QLatin1String("0"))
            continue;
        texto += QString::fromUtf8(s.rotulo) + valor + QString::fromUtf8(s.sufixo);
    }
    for (const auto& [coluna, rotulo] : d::kSintomasImpressos)
        if (linha.value(QString::fromLatin1(coluna)).toString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
            texto += QString::fromUtf8(rotulo);
    // "FR:18, FC:80, " becomes "FR:18, FC:80"; an empty line has nothing cut.
    texto.chop(qMin<qsizetype>(2, texto.size()));
    return texto;
}

QString DiaSemanaEvolucao(const QDate& dia)
{
    static const char* const nomes[] = {"Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira",
                                        "Sexta-feira",   "Sabado",      "Domingo"};
    // dayOfWeek() runs from 1 (Monday) to 7 (Sunday) and gives 0 for an invalid date, which would
    // index before the array; hence the check first.
    return dia.isValid() ? QString::fromUtf8(nomes[dia.dayOfWeek() - 1]) : QString();
}

QString RegistroEvolucao(const QString& tipo, const QString& registro, const QString& matricula,
                         const QString& tipoConselho)
{
    const QString t = tipo.trimmed().toUpper();
    // Nursing kinds print `matricula` and ignore `registro`, so this must come before the test for
    // an empty `registro`.
    if (t == QLatin1String("1") || t == QLatin1String("7"))
        return matricula.trimmed().isEmpty() ? QString() : QStringLiteral("COREN: ") + matricula.trimmed();
    const QString numero = registro.trimmed();
    if (numero.isEmpty())
        return {};
    static const std::pair<const char*, const char*> prefixos[] = {
        {"2", "CRM: "}, {"3", "CRN: "}, {"4", "CREFITO: "}, {"6", "CRP: "},
        {"8", "CRFA: "}, {"9", "CRF: "}, {"O", "CRO: "},
    };
    // Any council other than CRESS, blank included, gets "CRAS: ". Kind "5" with number "123" and
    // council "cress" gives "CRESS: 123".
    if (t == QLatin1String("5"))
        return (tipoConselho.trimmed().compare(QLatin1String("CRESS"), Qt::CaseInsensitive) == 0
                    ? QStringLiteral("CRESS: ")
                    : QStringLiteral("CRAS: ")) +
               numero;
    for (const auto& [codigo, prefixo] : prefixos)
        if (t == QLatin1String(codigo))
            return QString::fromLatin1(prefixo) + numero;
    return {};
}

QString EnderecoConsultaEvolucao(const QString& base, const QString& cpf, const QString& hash)
{
    // Both values are percent-encoded so that a "&" or "+" inside them cannot split or alter the
    // query.
    return base.trimmed() + QStringLiteral("/confia_consulta?cpf=") +
           QString::fromLatin1(QUrl::toPercentEncoding(cpf.trimmed())) + QStringLiteral("&codigo=") +
           QString::fromLatin1(QUrl::toPercentEncoding(hash.trimmed()));
}

bool LayoutEletronicoEvolucao(const QString& rodape)
{
    // Read together with RodapeEvolucaoVisivel: "N" gives the hand-signature layout with footer,
    // "S" the electronic one without footer, and blank the electronic one with footer. The match
    // is case-sensitive.
    return rodape.trimmed() != QLatin1String("N");
}

bool RodapeEvolucaoVisivel(const QString& rodape)
{
    return rodape.trimmed() != QLatin1String("S");
}

QString TituloEvolucaoImpressa(const QString& titulo, const QString& tituloEstacao)
{
    return tituloEstacao.trimmed().isEmpty() ? titulo : tituloEstacao.trimmed();
}
