/*
 * Lays out and fills the fuller form of the request. The constructor puts the fields one below
 * another on the band from CriaPaciente, at fixed heights, and registers the values by name. When
 * the base has read the request and written the shared values, PreparaLayout adds the crosses, the
 * coded texts turned into words, the justification and the requester's signature. The Culturas
 * table serves both steps, so a box and its cross come from the same entry.
 */
#include "support/ccih/xFicha_CCIH.h"

#include "core/xSGBD.h"
#include "data/agenda/xAgendaComum.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The caption printed and the request's column behind it. The column also names the label, as
// "Cruz" plus the column.
struct Cultura {
    const char* texto;
    const char* coluna;
};
// The order is the order on the page, three to a row. The captions hold accents and are read as
// UTF-8; the column names must stay plain ASCII, since they are read as Latin-1.
const Cultura Culturas[] = {{"NENHUMA", "NENHUMA"},
                            {"URINA", "URINA"},
                            {"SANGUE", "SANGUE"},
                            {"FERIDA CIRÚRGICA", "FERIDACIRURGICA"},
                            {"LIQUOR", "LIQUOR"},
                            {"SECRE. TRAQUEAL", "SECRETRAQUEAL"},
                            {"LAVADO BRONCO ALVEOLAR", "LAVADOBRONCOALVEOLAR"},
                            {"OUTROS ESPECIFICAR", "OUTROS"},
                            {"PONTA DE CATETER", "PONTACATETER"}};

}  // namespace WS_UNIDADE
}  // namespace

// The code is the position in the table counted from 1: "3" takes index 2, the surgical site. The
// length is tested first, so that an empty code never reaches at(0), and "10" or "A" gives an
// empty text instead of an index outside the table.
QString TFicha_CCIH::TextoInfeccao(const QString& codigo)
{
    static const char* const textos[] = {"ITR",  "ITU",          "INF. DO SÍTIO CIRRURGICO", "SEPSE",    "SEPSE SEVERA",
                                         "PELE", "OSTEOMIELITE", "TRATO GASTRO-INTESTINAL",  "MENINGITE"};
    const QString c = codigo.trimmed();
    if (c.size() != 1 || c.at(0) < QLatin1Char('1') || c.at(0) > QLatin1Char('9'))
        return {};
    return QString::fromUtf8(textos[c.at(0).unicode() - '1']);
}

// Joins the texts of the columns that hold "S", in table order. The separator is part of the text:
// DM and OUTROS marked give "DM, OUTROS". OUTROS carries none because it comes last, so a new
// entry belongs before it.
QString TFicha_CCIH::TextoComorbidades(const QVariantMap& ficha)
{
    const struct {
        const char* coluna;
        const char* texto;
    } itens[] = {{"DM", "DM, "},           {"HAS", "HAS, "},         {"QUIMOTERAPIA", "QUIMOTERAPIA, "},
                 {"IRENAL", "IRENAL, "},   {"CORTICOIDE", "CORTICOIDES, "}, {"OUTROS", "OUTROS"}};
    QString texto;
    for (const auto& i : itens)
        if (ficha.value(QString::fromLatin1(i.coluna)).toString().trimmed() == QLatin1String("S"))
            texto += QString::fromLatin1(i.texto);
    return texto;
}

// Heights are fixed numbers, so moving or adding a line means shifting what lies below it. The
// base constructor has already made the header; the footer is added at the end.
TFicha_CCIH::TFicha_CCIH(TDados& dados) : TFichaCCIHBase(dados, QStringLiteral("Ficha_CCIH"))
{
    namespace f = WS_UNIDADE;
    using report::px;
    const qreal largura = page.contentWidth();
    const QFont negrito = report::font(QStringLiteral("Arial"), 8, report::Bold);
    report::Band* d = CriaPaciente();
    campo(d, "DATA:", 0, 32, 40, 100, QStringLiteral("Data"));
    campo(d, "nº da Guia de Solicitação:", 150, 32, 140, 80, QStringLiteral("Guia"));
    campo(d, "Sexo:", 0, 48, 40, 60, QStringLiteral("Sexo"));
    campo(d, "Nasc:", 110, 48, 35, 80, QStringLiteral("Nasc"));
    campo(d, "Gestante:", 235, 48, 55, 40, QStringLiteral("Gestante"));
    campo(d, "Peso:", 340, 48, 35, 60, QStringLiteral("Peso"));
    campo(d, "Clereance de Creatina (se houver):", 0, 64, 190, 100, QStringLiteral("Clearance"));
    campo(d, "Diagnostico:", 0, 80, 70, 600, QStringLiteral("Diagnostico"));

    // The antimicrobials.
    CriaAntimicrobianos(d, 100);
    campo(d, "Inicio:", 0, 188, 40, 90, QStringLiteral("Inicio"));
    campo(d, "Final:", 150, 188, 40, 90, QStringLiteral("Final"));

    // Use and cultures, each with its cross.
    campo(d, "USO TERAPÊUTICO", 0, 206, 110, 20, QStringLiteral("CruzTerapeutico"));
    campo(d, "USO PROFILATICO", 150, 206, 110, 20, QStringLiteral("CruzProfilatico"));
    int i = 0;
    for (const auto& c : f::Culturas) {
        // Columns are 190 apart and rows 15: entry 5 (SECRE. TRAQUEAL) has 5 % 3 = 2 and 5 / 3 =
        // 1, so it lies at 380, 239. The nine entries end at 267, just above the culture result at
        // 272; a tenth would run into it.
        campo(d, c.texto, (i % 3) * 190, 224 + (i / 3) * 15, 150, 20, QStringLiteral("Cruz") + QString::fromLatin1(c.coluna));
        ++i;
    }
    campo(d, "RESULTADO DA CULTURA", 0, 272, 140, 420, QStringLiteral("Cultura"));
    campo(d, "Infecção:", 0, 288, 60, 300, QStringLiteral("Infeccao"));
    campo(d, "Cormobidades:", 0, 304, 80, 400, QStringLiteral("Comorbidades"));
    campo(d, "Tipo Infecção:", 0, 320, 80, 200, QStringLiteral("TipoInfeccao"));
    // Kept as a member because PreparaLayout changes its caption with the kind of use.
    LabelJustificativa = d->addLabel(QRectF(0, px(338), px(200), px(13)), QStringLiteral("Justificativa"));
    LabelJustificativa->name = QStringLiteral("LabelJustificativa");
    LabelJustificativa->font = negrito;
    Justificativa = d->add<report::Memo>(QRectF(0, px(352), largura, px(30)));
    Justificativa->name = QStringLiteral("Justificativa");
    campo(d, "MÉDICO:", 0, 388, 50, 250, QStringLiteral("Medico"));
    campo(d, "CRM:", 320, 388, 30, 120, QStringLiteral("CRM"));

    // The blank boxes the ward fills by hand.
    qreal y = 408;
    // Plain captions without a registered value, so nothing from the request is written here. Five
    // steps of 14 take y from 408 to 478, and the positions below are counted from there.
    for (const char* t : {"ANTIBIOTICOS PREVIAMENTE UTILIZADOS NESTA INTERNAÇÃO", "Data", "Material", "Microorganismos",
                          "Sensibilidade"}) {
        d->addLabel(QRectF(0, px(y), px(400), px(13)), QString::fromUtf8(t));
        y += 14;
    }
    d->addLabel(QRectF(0, px(y), px(500), px(13)),
                QStringLiteral("Cultura(s) realizada(s)   Sim   Não   Aguardando Resultado"));
    d->addLabel(QRectF(0, px(y + 14), px(500), px(13)), QStringLiteral("Microorganismo(s) Isolado(s)   Sim   Não"));

    // The requester's signature.
    d->addLabel(QRectF(0, px(y + 34), px(300), px(13)), QStringLiteral("MÉDICO SOLICITANTE (Asssinatura e carimbo):"))->font =
        negrito;
    // Frame and picture take the same rectangle; PreencheProfissional enables the one that
    // applies.
    QuadroAssinatura = d->add<report::Shape>(QRectF(0, px(y + 50), px(200), px(50)));
    QuadroAssinatura->name = QStringLiteral("QuadroAssinatura");
    Assinatura = d->add<report::Picture>(QRectF(0, px(y + 50), px(200), px(50)));
    Assinatura->name = QStringLiteral("Assinatura");
    Assinatura->stretch = true;
    Assinatura->keepRatio = true;
    // These three names must stay "Solicitante" plus Nome, Registro and Conselho, the prefix used
    // in PreparaLayout.
    valor(d, QRectF(0, px(y + 102), px(250), px(13)), QStringLiteral("SolicitanteNome"));
    valor(d, QRectF(0, px(y + 115), px(250), px(13)), QStringLiteral("SolicitanteRegistro"));
    valor(d, QRectF(0, px(y + 128), px(250), px(13)), QStringLiteral("SolicitanteConselho"));

    // The committee's opinion and its signature.
    const qreal yp = y + 150;
    d->addLabel(QRectF(0, px(yp), px(200), px(13)), QStringLiteral("Validação/ Parecer"))->font = negrito;
    d->addLabel(QRectF(0, px(yp + 14), px(100), px(13)), QStringLiteral("Validação"));
    d->addLabel(QRectF(px(110), px(yp + 14), px(100), px(13)), QStringLiteral("Parecer"));
    Parecer = d->add<report::Memo>(QRectF(0, px(yp + 28), largura, px(40)));
    Parecer->name = QStringLiteral("Parecer");
    CriaComissao(d, 0, yp + 72);
    CriaRodape();
}

TFicha_CCIH::~TFicha_CCIH() = default;

void TFicha_CCIH::PreparaLayout(const QVariantMap& ficha, const QVariantMap&)
{
    namespace f = WS_UNIDADE;
    const auto s = [&ficha](const char* coluna) { return ficha.value(QString::fromLatin1(coluna)).toString().trimmed(); };
    // Runs through the same table as the constructor, so a new culture needs only a new entry
    // there. Only "S" gives a cross; any other content clears it.
    for (const auto& c : f::Culturas)
        poe((QStringLiteral("Cruz") + QString::fromLatin1(c.coluna)).toLatin1().constData(),
            Cruz(s(c.coluna) == QLatin1String("S")));
    // One column decides both crosses: "T" marks therapeutic use, anything else prophylactic, so
    // exactly one of them is marked.
    const bool terapeutico = s("USOTERAPEUTICO") == QLatin1String("T");
    poe("CruzTerapeutico", Cruz(terapeutico));
    poe("CruzProfilatico", Cruz(!terapeutico));
    // The site's code is stored in USOPROFILATICO, whichever use is marked.
    poe("Infeccao", TextoInfeccao(s("USOPROFILATICO")));
    poe("Comorbidades", TextoComorbidades(ficha));
    const QString tipo = s("TIPOINFECCAO");
    // A code other than "H" or "C" leaves the line blank.
    poe("TipoInfeccao", tipo == QLatin1String("H")   ? QStringLiteral("Hospitalar")
                        : tipo == QLatin1String("C") ? QStringLiteral("Comunitária")
                                                     : QString());
    // Both kinds of use keep their text in PROCEDIMENTO; only the caption above it tells a
    // justification from a surgical procedure.
    LabelJustificativa->caption = terapeutico ? QStringLiteral("Justificativa") : QStringLiteral("Procedimento Cirurgia");
    Justificativa->lines = QStringList{ficha.value(QStringLiteral("PROCEDIMENTO")).toString()};

    // The requester: the professional of the user who included the request.
    bool ok = false;
    // MEDICORESP is a user's code, not a physician's. An empty or non-numeric value clears ok, and
    // the query is then skipped.
    const int usuario = s("MEDICORESP").toInt(&ok);
    const QVariantMap medico =
        ok ? agenda::Linha(dados_,
                           QStringLiteral("SELECT M.A_MEDICOS, M.A_NOME, M.A_CREMEB, M.UFCREMEB FROM MEDICOS M "
                                          "INNER JOIN USUARIOS U ON (U.MEDICO=M.A_MEDICOS) WHERE U.CODIGO = :CODIGO"),
                           {{QStringLiteral("CODIGO"), usuario}})
           : QVariantMap();
    // The query only turns the user into a physician's code; PreencheProfissional then reads the
    // professional by it. A user without a physician takes the other branch, where 0 blanks the
    // lines and shows the empty frame.
    if (!medico.isEmpty()) {
        PreencheProfissional(medico.value(QStringLiteral("A_MEDICOS")).toInt(), QStringLiteral("Solicitante"), Assinatura,
                             QuadroAssinatura);
    } else {
        PreencheProfissional(0, QStringLiteral("Solicitante"), Assinatura, QuadroAssinatura);
    }
}
