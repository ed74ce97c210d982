/*
 * Builds the text of one ophthalmology record from a map of its columns, and spells out an exam
 * kind typed as one letter. LeituraOftalmoDoAtendimento fetches the row and passes it to
 * LeituraOftalmo, which does no database work of its own. The map must be keyed by upper-case
 * column names, because its lookups are case-sensitive. Measurements are cut or padded to fixed
 * widths, so the second eye does not shift with the length of the first.
 */
#include "consultation/xLeituraOftalmo.h"

#include <QStringList>

#include "data/xDados.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// A column absent from the map gives an invalid QVariant, which is null too, so a missing column
// and a NULL one both read as empty text.
QString valorOftalmo(const QVariantMap& o, const char* c)
{
    const QVariant v = o.value(QString::fromLatin1(c));
    if (v.isNull())
        return {};
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

// Exactly n characters come back: with n = 10, "-1.25" gains five blanks, and a text of 14
// characters loses its last four.
QString ajustaOftalmo(const QString& x, int n)
{
    return x.left(n).leftJustified(n, QLatin1Char(' '));
}

}  // namespace WS_UNIDADE
}  // namespace

QString LeituraOftalmo(const QVariantMap& o)
{
    namespace d = WS_UNIDADE;
    if (o.isEmpty())
        return {};
    const auto v = [&o](const char* c) { return d::valorOftalmo(o, c); };
    // A column holding only blanks is branco but not vazio, so swapping the two tests changes
    // which lines appear.
    const auto branco = [&v](const char* c) { return v(c).trimmed().isEmpty(); };
    const auto vazio = [&v](const char* c) { return v(c).isEmpty(); };
    const auto p = [](const QString& x, int n) { return d::ajustaOftalmo(x, n); };
    QStringList l;
    // The heading has to come first, so the columns are scanned for content before any section is
    // written.
    bool algum = false;
    for (const char* c : {"ACUIDADEOD", "ACUIDADEOE", "ACUIDADEOD1", "ACUIDADEOE1", "TONOMETRIAOD", "TONOMETRIAOE",
                          "REFRACAOOD", "REFRACAOCILOD", "REFRACAOEIXOOD", "REFRACAOOE", "REFRACAOCILOE", "REFRACAOEIXOOE",
                          "ADICIONAL", "CERA1", "CERA2", "CERA5", "CERA6", "CERA3", "CERA7"})
        algum = algum || !branco(c);
    for (const char* c : {"BIOMICROSCOPIA", "FUNDOSCOPIA", "MICROSCOPIA"})
        algum = algum || v(c).trimmed() != kTextoPadraoOftalmo;
    if (algum)
        l << QStringLiteral("Exame Oftalmologico:");
    if (!branco("ACUIDADEOD") || !branco("ACUIDADEOE"))
        l << QStringLiteral("Acuidade visual s/c - (OD) : 20/") + p(v("ACUIDADEOD"), 20) + QStringLiteral("  ") +
                 QStringLiteral("(OE): 20/") + p(v("ACUIDADEOE"), 20);
    if (!branco("ACUIDADEOD1") || !branco("ACUIDADEOE1"))
        l << QStringLiteral("Acuidade visual c/c - (OD) : 20/") + p(v("ACUIDADEOD1"), 20) + QStringLiteral("  ") +
                 QStringLiteral("(OE): 20/") + p(v("ACUIDADEOE1"), 20);
    if (!branco("TONOMETRIAOD") || !branco("TONOMETRIAOE"))
        l << QStringLiteral("Tonometria         -  (OD) :") + p(v("TONOMETRIAOD"), 20) + QStringLiteral("  ") +
                 QStringLiteral("(OE): ") + p(v("TONOMETRIAOE"), 20);
    // One heading covers both eyes and the addition, so a value in any of the seven columns brings
    // it.
    bool refracao = false;
    for (const char* c : {"REFRACAOOD", "REFRACAOCILOD", "REFRACAOEIXOOD", "REFRACAOOE", "REFRACAOCILOE", "REFRACAOEIXOOE",
                          "ADICIONAL"})
        refracao = refracao || !branco(c);
    if (refracao)
        l << QStringLiteral("Refração:");
    if (!branco("REFRACAOOD") || !branco("REFRACAOCILOD") || !vazio("REFRACAOEIXOOD"))
        l << QStringLiteral("OD: Esfera: ") + p(v("REFRACAOOD").trimmed(), 10) + QStringLiteral(" Cilindro: ") +
                 p(v("REFRACAOCILOD").trimmed(), 10) + QStringLiteral(" Eixo: ") + p(v("REFRACAOEIXOOD"), 10);
    if (!vazio("REFRACAOOE") || !vazio("REFRACAOCILOE") || !vazio("REFRACAOEIXOOE"))
        l << QStringLiteral("OE: Esfera: ") + p(v("REFRACAOOE"), 10) + QStringLiteral(" Cilindro: ") +
                 p(v("REFRACAOCILOE"), 10) + QStringLiteral(" Eixo: ") + p(v("REFRACAOEIXOOE"), 10);
    if (!vazio("ADICIONAL"))
        l << QStringLiteral("Add.......: ") + p(v("ADICIONAL"), 10);
    // The width applies to the joined pair, slash included: "43" and "44" become "43/44" and 15
    // blanks.
    if (!vazio("CERA1") || !vazio("CERA2") || !vazio("CERA5") || !vazio("CERA6"))
        l << QStringLiteral("Ceratoscopia:(OD): ") + p(v("CERA1") + QStringLiteral("/") + v("CERA2"), 20) +
                 QStringLiteral("  ") + QStringLiteral("(OE): ") + p(v("CERA5") + QStringLiteral("/") + v("CERA6"), 20);
    if (!vazio("CERA3") || !vazio("CERA7"))
        l << QStringLiteral("Paquimetria: (OD): ") + p(v("CERA3"), 20) + QStringLiteral("  ") + QStringLiteral("(OE): ") +
                 p(v("CERA7"), 20);
    const std::pair<const char*, const char*> textos[] = {{"BIOMICROSCOPIA", "Biomicroscopia"},
                                                          {"FUNDOSCOPIA", "Fundoscopia ou Mapeamento de Retina"},
                                                          {"MICROSCOPIA", "Microscopia"}};
    for (const auto& [coluna, titulo] : textos)
        if (v(coluna) != kTextoPadraoOftalmo)
            l << QString::fromLatin1(titulo) << v(coluna);
    // Added even when no section was, so a row with nothing to show gives one blank while an empty
    // map gives an empty string.
    l << QStringLiteral(" ");
    return l.join(QLatin1Char('\n'));
}

QString LeituraOftalmoDoAtendimento(int codigocps)
{
    if (!Dados || !Dados->conexoes().Fatura || codigocps <= 0)
        return {};
    db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // Should an attendance have several rows, the one with the lowest INDICE is taken.
    s.setSql(QStringLiteral("SELECT FIRST 1 * FROM CPSOFTALMO WHERE CODIGOCPS = :CODIGOCPS ORDER BY INDICE"));
    s.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    s.execute();
    QVariantMap o;
    // Names are upper-cased to match the literals LeituraOftalmo looks up. Without a row the map
    // stays empty, and so does the text.
    if (s.next())
        for (int i = 0; i < int(s.columns().size()); ++i)
            o.insert(s.columns()[size_t(i)].name.toUpper(), s.value(i));
    s.close();
    return LeituraOftalmo(o);
}

QString ExpandeExameOftalmo(const QString& texto)
{
    static const std::pair<const char*, const char*> letras[] = {{"R", "Refração"},  {"A", "Acuidade Visual"},
                                                                 {"B", "Biometria"}, {"T", "Tonometria"},
                                                                 {"M", "Mapeamento de Retina"}, {"C", "Ceratroscopia"}};
    QString v = texto;
    // The whole text must equal the letter: "t" becomes "Tonometria", "TA" stays. A replaced value
    // is longer than one letter, so no later pair matches it again.
    for (const auto& [letra, nome] : letras)
        if (v.compare(QLatin1String(letra), Qt::CaseInsensitive) == 0)
            v = QString::fromUtf8(nome);
    return v;
}
