/*
 * Translates one assessment row into the captions of the printed examination, and reads a scale's
 * result for a given day. MarcasAvaliacaoEnf goes through the body systems in order and fills a
 * map keyed by label name, mostly through small local helpers that differ in what they print for
 * an absent finding: nothing, an empty box or a bare caption. Picking the right helper is
 * therefore part of each label's rule. The scale functions stand apart from the map, but agree on
 * "0" as the result that means no scoring and no risk.
 */
#include "inpatient/nursing/prints/xMarcasAvaliacaoEnf.h"

#include <initializer_list>

#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

const QString kMarcado = QStringLiteral("( X ) ");
const QString kDesmarcado = QStringLiteral("(   ) ");

// Holds a reference to the row, so the map must outlive the reader; here it is the caller's
// argument and does.
struct Leitor {
    const QVariantMap& linha;
    // A missing or null column reads as an empty string, which every test below takes as not
    // recorded.
    QString operator()(const char* coluna) const { return linha.value(QString::fromLatin1(coluna)).toString(); }
    // Exact match: "s" or "S " does not count as ticked.
    bool sim(const char* coluna) const { return (*this)(coluna) == QLatin1String("S"); }
};

// A coded choice: the caption of the stored code, empty for any other value.
QString escolha(const QString& valor, std::initializer_list<std::pair<const char*, const char*>> opcoes)
{
    // Codes are compared untrimmed, so a caller whose column may be padded has to trim first, as
    // TRATOGENITO does.
    for (const auto& [codigo, texto] : opcoes)
        if (valor == QLatin1String(codigo))
            return QString::fromUtf8(texto);
    return {};
}

// A coded choice marked with "( X ) ".
QString escolhaMarcada(const QString& valor, std::initializer_list<std::pair<const char*, const char*>> opcoes)
{
    const QString t = escolha(valor, opcoes);
    // An unknown code stays wholly empty instead of printing a ticked box with no caption.
    return t.isEmpty() ? t : kMarcado + t;
}

}  // namespace WS_UNIDADE
}  // namespace

QMap<QString, QString> MarcasAvaliacaoEnf(const QVariantMap& avaliacao)
{
    using namespace WS_UNIDADE;
    const Leitor v{avaliacao};
    QMap<QString, QString> m;
    // A finding printed only when present.
    auto presente = [&](const char* coluna, const char* texto, const QString& marca = QStringLiteral("(X) ")) {
        // The key is written even when the finding is absent, with an empty text. The default mark
        // "(X) " is narrower than kMarcado, which some callers pass instead.
        m[QString::fromLatin1(coluna)] = v.sim(coluna) ? marca + QString::fromUtf8(texto) : QString();
    };
    // A finding printed with its box, ticked or not.
    auto caixa = [&](const char* coluna, const char* texto) {
        // Unlike `presente`, the caption prints in both cases, so an unticked finding shows as "(
        // ) " plus its text.
        m[QString::fromLatin1(coluna)] = (v.sim(coluna) ? kMarcado : kDesmarcado) + QString::fromUtf8(texto);
    };
    auto rotulado = [&](const char* coluna, const char* rotulo) {
        // The caption stays even when the column is empty, leaving a labelled blank on the page.
        m[QString::fromLatin1(coluna)] = QString::fromUtf8(rotulo) + v(coluna);
    };

    // 1 Neurological.
    presente("CONFUSAO_MENTAL", "Confusão mental");
    presente("DEMENCIA", "Demência");
    presente("RISCO_CONVULSAO", "Risco de convulsão");
    presente("POI", "Sedado");
    // Codes 1 and 2 have fixed captions and 3 takes its text from PUPILAOUTROS; the remark in
    // PUPILASEDIT follows the comma whichever code is stored. Code "2" with remark "3mm" gives "(
    // X ) Anisocóricas, 3mm".
    m[QStringLiteral("PUPILAS")] = escolhaMarcada(v("PUPILAS"), {{"1", "Isocóricas"}, {"2", "Anisocóricas"}}) +
                                   (v("PUPILAS") == QLatin1String("3") ? kMarcado + QStringLiteral("Outros: ") +
                                                                             v("PUPILAOUTROS")
                                                                       : QString()) +
                                   QStringLiteral(", ") + v("PUPILASEDIT");
    m[QStringLiteral("MIDRIASE")] = escolhaMarcada(v("MIDRIASE"), {{"1", "Midríase"}, {"2", "Miose"}});
    QString foto;
    // Three columns share one label and each tick adds its text, so several can appear together.
    // The leading spaces in the texts separate them.
    for (const auto& [coluna, texto] : {std::pair{"FOTOPRESENTE", " Presente"}, std::pair{"FOTOAUSENTE", " Ausente"},
                                        std::pair{"FOTODIMINUIDA", " Diminuida"}})
        if (v.sim(coluna))
            foto += QString::fromLatin1(texto);
    // The heading appears only if at least one of the three was ticked.
    m[QStringLiteral("FOTORREACAO")] = foto.isEmpty() ? QString() : QStringLiteral("Fotorreação: ") + foto;
    presente("ORIENTADO", "Orientado", kMarcado);
    presente("LUCIDO", "Lucido", kMarcado);

    // 2 Skin and mucosa.
    m[QStringLiteral("HIDRATADO")] = escolhaMarcada(v("HIDRATADO"), {{"S", "Hidratado"}, {"N", "Desidratado"}});
    m[QStringLiteral("CORADO")] = escolhaMarcada(v("CORADO"), {{"S", "Corado"}, {"N", "Descorado"}});
    // Blank text drops the caption too, unlike the `rotulado` labels.
    m[QStringLiteral("LESAO")] = v("LESAO").trimmed().isEmpty() ? QString() : QStringLiteral("Lesão: ") + v("LESAO");
    caixa("ICTERICO", "Ictérico");
    caixa("EXANTEMA", "Petéquias");
    caixa("PRURIDO", "Prurido");
    caixa("RUSHCUTANEO", "Rush Cutâneo");
    caixa("PELEINTEGRA", "Pele Íntegra");
    caixa("CIANOTICO", "Cianótico");
    caixa("DAI", "DAI");
    m[QStringLiteral("EDEMALOCALEDIT")] = v("EDEMALOCALEDIT").trimmed().isEmpty()
                                              ? QString()
                                              : QStringLiteral("Edema Local: ") + v("EDEMALOCALEDIT").trimmed();
    rotulado("OUTRASDERMATITES", "Outras Dermatites: ");
    rotulado("OUTRASLESOESPELE", "Outras Lesões da Pele: ");
    rotulado("HIPEREMIAFIXA", "Hiperemia fixa: ");

    // 3 Cardiovascular.
    m[QStringLiteral("FRECARDIACA")] =
        escolhaMarcada(v("FRECARDIACA"), {{"1", "Normal"}, {"2", "Taquicárdia"}, {"3", "Bradicárdia"}});
    rotulado("RITMO", "Ritmo: ");
    m[QStringLiteral("PRESSAOARTERIAL")] =
        escolhaMarcada(v("PRESSAOARTERIAL"), {{"1", "Normotenso"}, {"2", "Hipertenso"}, {"3", "Hipotenso"}});
    // The pulses are copied as stored, with neither caption nor mark.
    for (const char* c : {"CAROTIDEOSDIR", "CAROTIDEOSESQ", "RADIAISDIR", "RADIAISESQ", "FEMURAISDIR", "FEMURAISESQ",
                          "PEDIOSOSDIR", "PEDIOSOSESQ"})
        m[QString::fromLatin1(c)] = v(c);
    m[QStringLiteral("AUSCULTACARD")] = escolhaMarcada(v("AUSCULTACARD"), {{"1", "Atrito"}, {"2", "Sopro"}});

    // 4 Respiratory. A pattern that is none of the five leaves the five boxes empty.
    static const char* const padroes[] = {"Eupneico", "Dispneico", "Bradipneico", "Tarquipneico", "Ortopneico"};
    const QString padrao = v("PADRAO");
    // The length test is needed because strings compare character by character: "10" also sorts
    // between "1" and "5". With one character in that range, toInt() can only yield 1 to 5, which
    // keeps the array index below valid.
    const int escolhido = padrao.size() == 1 && padrao >= QLatin1String("1") && padrao <= QLatin1String("5")
                              ? padrao.toInt()
                              : 0;
    // A chosen pattern moves up to the first label and the other four are emptied. For code "3",
    // PADRAO1 becomes "( X ) Bradipneico" and PADRAO2 to PADRAO5 print nothing.
    for (int i = 1; i <= 5; ++i) {
        QString& t = m[QStringLiteral("PADRAO") + QString::number(i)];
        if (escolhido == 0)
            t = kDesmarcado + QString::fromUtf8(padroes[i - 1]);
        else
            t = i == 1 ? kMarcado + QString::fromUtf8(padroes[escolhido - 1]) : QString();
    }
    // The flow in O2EDIT prints only when O2 is ticked; a flow stored without the tick is left
    // out.
    m[QStringLiteral("O2")] = v.sim("O2") ? QStringLiteral("O2 Sob cateter nasal ") + v("O2EDIT") + QStringLiteral(" l/min")
                                          : QString();
    caixa("NEBULIZACAO", "Nebulização");
    caixa("TRAQUEOSTOMIA", "Traqueostomia");
    caixa("MASCARARESERVATORIO", "Mascara Reservatório");
    // This column holds the percentage itself, not a tick: "50" gives "Mascara com Venturi:50%".
    m[QStringLiteral("MASCARAVENTURI")] = v("MASCARAVENTURI").isEmpty()
                                              ? QString()
                                              : QStringLiteral("Mascara com Venturi:") + v("MASCARAVENTURI") +
                                                    QStringLiteral("%");
    // One tick governs the four ventilation labels below, so settings stored in the row stay off
    // the page unless it is "S".
    const bool ventilado = v.sim("VENTMECANICA");
    m[QStringLiteral("VENTMECANICA")] = ventilado ? QStringLiteral("Ventilação Mecânica:") : QString();
    m[QStringLiteral("FIO2")] = ventilado ? QStringLiteral("FIO2") : QString();
    // The two values share one label and one percent sign: "40" and "60" give "40 60%".
    m[QStringLiteral("FIO2EDIT")] =
        ventilado ? v("FIO2EDIT1") + QStringLiteral(" ") + v("FIO2EDIT2") + QStringLiteral("%") : QString();
    // Once ventilated, anything but "S" prints as pressure mode, an empty column included.
    m[QStringLiteral("RESPVOLUME")] =
        ventilado ? kMarcado + (v.sim("RESPVOLUME") ? QStringLiteral("Resp. Volume") : QStringLiteral("Resp. Pressão"))
                  : QString();
    // List order is priority: the first ticked column wins and the rest are ignored. With RONCOS
    // and SIBILOS both "S", RUIDOS prints "( X ) Roncos" alone, so reordering a list changes the
    // print.
    auto primeiro = [&](const char* nome, std::initializer_list<std::pair<const char*, const char*>> opcoes) {
        QString& t = m[QString::fromLatin1(nome)];
        t.clear();
        for (const auto& [coluna, texto] : opcoes)
            if (v.sim(coluna)) {
                t = kMarcado + QString::fromUtf8(texto);
                break;
            }
    };
    primeiro("MURMURIO", {{"PRESENTE", "Presente"}, {"AUSENTE", "Ausente"}, {"DIMINUIDO", "Diminuído"}});
    rotulado("LOCALMURMURIO", "Local: ");
    primeiro("RUIDOS", {{"RONCOS", "Roncos"}, {"SIBILOS", "Sibilos"}, {"ESTERTORES", "Estertores"},
                        {"CREPTACOES", "Creptações"}});
    rotulado("LOCALRUIDOS", "Local: ");
    // These captions already contain their mark, so plain `escolha` is used; escolhaMarcada would
    // print a second one.
    m[QStringLiteral("SECRECOES")] = escolha(v("SECRECOES"), {{"1", "( X )Ausente"}, {"2", "( X )Presente"}});
    rotulado("ASPQUANT", "Aspecto/Quantidade: ");
    m[QStringLiteral("TOSSE")] = escolhaMarcada(v("TOSSE"), {{"1", "Ausente"}, {"2", "Presente"}});

    // 5 Gastrointestinal.
    caixa("PLANO", "Plano");
    caixa("FLACIDO", "Flácido");
    caixa("DISTENDIDO", "Distendido");
    caixa("TENSO", "Tenso");
    caixa("DOLOROSOPAL", "Doloroso a palpação");
    caixa("TIMPANICO", "Timpânico");
    caixa("GLOBOSO", "Globoso");
    caixa("ASCITICO", "Ascítico");
    caixa("ANTIPANICO", "Atimpânico");
    // Bowel sounds print as bare text, without a mark, and an unknown code prints nothing.
    m[QStringLiteral("RHAPRESENTE")] = escolha(
        v("RHAPRESENTE"),
        {{"1", "RHA Presente"}, {"2", "RHA Ausente"}, {"3", "RHA Diminuido"}, {"4", "RHA Aumentado"}});
    m[QStringLiteral("RHAAUMENTADO")] = v("RHAAUMENTADO");
    m[QStringLiteral("RHADIMINUIDO")] = v("RHADIMINUIDO");

    // 6 Nutrition.
    QString dieta = escolha(v("DIETAZERO"), {{"1", "Dieta Zero"},
                                             {"2", "Dieta via Oral"},
                                             {"3", "SNE"},
                                             {"4", "SNG Fechado"},
                                             {"5", "SNG Aspiração"},
                                             {"6", "NPT"},
                                             {"7", "Via Gastrostomia"},
                                             {"8", "Via Jejunostomia"}});
    // Oral stimulus is added to the diet instead of having its own label: code "3" with this tick
    // gives "SNE, Estimulo via Oral".
    if (v.sim("DIETAVIAORAL"))
        dieta += QStringLiteral(", Estimulo via Oral");
    m[QStringLiteral("DIETAZERO")] = dieta;
    rotulado("RESIDUOGASTRICO", "Residuo Gastrico: ");
    rotulado("DIALITICO", "Metodo dialitico: ");

    // 7 Genito-urinary.
    m[QStringLiteral("TRATOGENITO")] =
        QStringLiteral("Avaliação do trato genito-urinário: ") +
        escolha(v("TRATOGENITO").trimmed(), {{"1", "Micção Espontânea"},
                                             {"2", "Incontinência"},
                                             {"3", "Uro-Sheat ( Dispositivo Urinário)"},
                                             {"4", "SVP (Sonda Vesical Permanência)"},
                                             {"5", "SVA (Sonda Vesical de Alívio)"},
                                             {"6", "Cistomia"}});
    caixa("ESTIMULO", "Estímulo Urinário");
    // Code "7" is the open answer and takes its text from ASPECTOURINAEDIT; for the other codes
    // that column is ignored.
    m[QStringLiteral("ASPECTOURINA")] =
        QStringLiteral("Aspécto da urína: ") +
        (v("ASPECTOURINA") == QLatin1String("7")
             ? QStringLiteral("Outros ") + v("ASPECTOURINAEDIT")
             : escolha(v("ASPECTOURINA"), {{"1", "Concentrado "},
                                           {"2", "Límpida"},
                                           {"3", "Hematúrica"},
                                           {"4", "Presença de sedimentos"},
                                           {"5", "Colúrica"},
                                           {"6", "Xantocrônica"}}));
    rotulado("VOLUMEURINA24H", "Volume urinário (24h): ");

    // 8 Bowel elimination.
    const QString eliminacao = v("ELIMINACAOINTES");
    // Code "2" is completed with the stored number of days, so "3" gives "Ausente a 3 dias"; the
    // other codes ignore that number.
    m[QStringLiteral("ELIMINACAOINTES")] =
        QStringLiteral("Eliminação Intestinal: ") +
        (eliminacao == QLatin1String("2")
             ? QStringLiteral("Ausente a ") + v("ELIMINACAOINTESEDIT") + QStringLiteral(" dias")
             : escolha(eliminacao, {{"1", "Presente"}, {"3", "Não soube informar"}}));
    // A separate column from ELIMINACAOINTES despite the close name: this one holds the form of
    // evacuation, and its heading disappears when the code is unknown.
    const QString forma = escolha(v("ELIMINACAOINTESTINAL"), {{"1", "Eliminação Intestinal"},
                                                              {"2", "Incontinência fecal"},
                                                              {"3", "Colostomia"},
                                                              {"4", "Ileostomia"},
                                                              {"5", "Lavagem intestinal"}});
    m[QStringLiteral("ELIMINACAOINTESTINAL")] = forma.isEmpty() ? forma : QStringLiteral("Forma de Evacuação: ") + forma;
    QString fezes;
    // Stool details print only when elimination is present (code "1"); otherwise PASTOSA is still
    // written, but empty, even if the row holds details.
    if (eliminacao == QLatin1String("1")) {
        fezes = escolha(v("PASTOSA"), {{"1", "Características: Pastosa"},
                                       {"2", "Características: Fecaloma"},
                                       {"3", "Características: Ressecada"},
                                       {"4", "Características: Líquida"}});
        // Both findings join the same label: PASTOSA "4" with MELENA ticked gives
        // "Características: Líquida, Melena".
        if (v.sim("MELENA"))
            fezes += QStringLiteral(", Melena");
        if (v.sim("ENTERORRAGIA"))
            fezes += QStringLiteral(", Enterorragia");
    }
    m[QStringLiteral("PASTOSA")] = fezes;
    // Not bound to the elimination code, so it can print when elimination is absent.
    m[QStringLiteral("FLATOS")] = v.sim("FLATOS") ? QStringLiteral("Flatos") : QString();
    return m;
}

// DATA is cut to its date for the comparison, so a scoring at any hour of `dia` counts. Scorings
// at 08:00 and 20:00 yield the later one, and the higher id decides between equal moments.
QString ResultadoEscalaDoDia(db::Database& banco, db::Transaction* transacao, int codigocps, int tipo,
                             const QDate& dia)
{
    // The newest scoring of the day, when the scale was scored more than once.
    const QVariant r = db::scalar(banco,
                                  QStringLiteral("SELECT FIRST 1 RESULTADO FROM PROTOCOLOSMEDICOS WHERE TIPO = :T "
                                                 "AND CODIGOCPS = :C AND CAST(DATA AS DATE) = :D "
                                                 "ORDER BY DATA DESC, PROTOCOLOSMEDICOS_ID DESC"),
                                  {{"T", tipo}, {"C", codigocps}, {"D", dia}}, transacao);
    // A newest scoring stored with a null result also comes back as "0"; the query does not fall
    // back to an earlier one.
    return r.isNull() ? QStringLiteral("0") : r.toString();
}

QString RiscoBroncoaspiracao(const QString& resultado)
{
    // Compared as text, so only "0" or blank means no risk; any other result, even "0.0", prints
    // "Com Risco".
    return resultado.trimmed() == QLatin1String("0") || resultado.trimmed().isEmpty() ? QStringLiteral("Sem Risco")
                                                                                      : QStringLiteral("Com Risco");
}
