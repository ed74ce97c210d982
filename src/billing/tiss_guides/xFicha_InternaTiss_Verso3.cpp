/*
 * Builds a page of captions and underscore placeholders to be filled in by hand, then prints rows
 * of special materials under it. The constructor lays out the bands once and hooks the callbacks.
 * The query waits until printing starts, when QuickRepBeforePrint prepares and opens Inter32OPM
 * and resets linhas_. The detail callback then runs row by row, and linhas_ decides which rows
 * take up room. The data set is closed after printing, so another print runs the query again.
 */
#include "billing/tiss_guides/xFicha_InternaTiss_Verso3.h"

#include "billing/tiss_guides/xConsultasResumoInternacao.h"
#include "billing/tiss_guides/xGuiaImpressa.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/DataSetCursor.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"

using report::px;

namespace {
namespace WS_UNIDADE {

report::Label* escrito(report::Band& b, int x, int y, int w, const QString& t, qreal pontos = 6, int estilo = report::Regular)
{
    // Position, width and the fixed height of 12 are in pixels and go through px; the font size is
    // in points and does not.
    auto* l = b.addLabel(QRectF(px(x), px(y), px(w), px(12)), t);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

// Columns of the blank procedure lines: left, caption, placeholder.
struct ColunaVerso {
    int x, w;
    const char* legenda;
    const char* branco;
};
// Captions carry accents and are decoded as UTF-8. The placeholders are read as Latin-1, so they
// must stay plain ASCII.
const ColunaVerso kProcedimentos[12] = {
    {3, 61, "45-Data", "__/__/__"},          {64, 53, "46-Hora Inicial", "__:__"},
    {116, 49, "47-Hora Final", "__:__"},     {167, 60, "48-Tabela", "____"},
    {230, 80, "49-Codigo do Procedimento", "______________"},
    {314, 354, "50-Descrição", "______________________________________________________________________"},
    {669, 38, "51-Qtde", "___"},             {708, 34, "52-Via", "__"},
    {743, 37, "53-Tec.", "__"},              {781, 70, "54-% Red./Acresc.", "_____,____"},
    {851, 67, "55-Valor Unitário", "_____,____"}, {920, 88, "56-Valor Total", "_________,____"},
};
const ColunaVerso kEquipe[8] = {
    {0, 50, "57-Seq.Ref", "_____"},        {52, 50, "58-Gr.Part.", "_____"},
    {104, 150, "59-Código na Operadora/CPF", "____________________"},
    {256, 300, "60-Nome do Profissional", "__________________________________________________"},
    {558, 90, "61-Conselho Prof.", "____________"}, {650, 110, "62-Número Conselho", "________________"},
    {762, 40, "63-UF", "____"},            {804, 150, "64-CPF", "_________________"},
};
// The constructor's loop of ten indexes this directly, so a change in the number of blank lines
// must be made in both places.
const char* const kNumeros[10] = {"6 -", "7 -", "8 -", "9 -", "10-", "11", "12", "13", "14", "15"};

}  // namespace WS_UNIDADE
}  // namespace

TFicha_InternaTiss_Verso3::TFicha_InternaTiss_Verso3(TDados& d, const EscolhasResumoInternacao& escolhas)
    : d_(d), escolhas_(escolhas)
{
    using namespace WS_UNIDADE;
    PaginaGuiaTiss(*this, {px(57), 8, 6, 6});
    footerOnLastPage = false;
    previewMinimizeButton = false;
    // Inter32OPM owns the data set and the report gets a plain pointer to it, so it must not be
    // replaced while the report is in use.
    Inter32OPM = std::make_unique<db::DataSet>(d.conexoes().Fatura, d.conexoes().TransFatura);
    setDataSet(Inter32OPM.get());

    // The blocks are placed by hand inside 540. The last procedure line starts at 28 + 9 * 18 =
    // 190, above the heading at 212, and the last team line at 240 + 12 * 18 = 456, above the
    // heading at 478.
    TitleBand1 = addBand(report::BandType::Title, px(540));
    TitleBand1->name = QStringLiteral("TitleBand1");
    TitleBand1->stretch = false;
    auto& t = *TitleBand1;
    escrito(t, 0, 0, 600, QStringLiteral("Procedimentos e Exames Realizados (Continuação)"), 7, report::Bold);
    for (const ColunaVerso& c : kProcedimentos)
        escrito(t, c.x, 14, c.w, QString::fromUtf8(c.legenda), 5);
    for (int i = 0; i < 10; ++i) {
        const int y = 28 + i * 18;
        escrito(t, -20 + 20, y, 20, QString::fromLatin1(kNumeros[i]), 6);
        // The line number occupies 0 to 20, so the date placeholder, whose column starts at 3,
        // moves 18 to the right and begins at 21.
        for (const ColunaVerso& c : kProcedimentos)
            escrito(t, c.x + (c.x == 3 ? 18 : 0), y, c.w, QString::fromLatin1(c.branco), 6);
    }
    escrito(t, 0, 212, 600, QStringLiteral("Identificação da Equipe (Continuação)"), 7, report::Bold);
    for (const ColunaVerso& c : kEquipe)
        escrito(t, c.x, 226, c.w, QString::fromUtf8(c.legenda), 5);
    for (int i = 0; i < 13; ++i)
        for (const ColunaVerso& c : kEquipe)
            escrito(t, c.x, 240 + i * 18, c.w, QString::fromLatin1(c.branco), 6);
    escrito(t, 0, 478, 300, QStringLiteral("OPM Utilizados"), 7, report::Bold);
    LegendasOPM(t, 492,
                {QStringLiteral("85 - Tabela"), QStringLiteral("86 - Código da OPM"), QStringLiteral("87 - Descrição da OPM"),
                 QStringLiteral("88 - Qtde."), QStringLiteral("89 - Código de Barras"),
                 QStringLiteral("79 - Valor Unitário R$"), QStringLiteral("71 - Valor Total R$")});

    QRBand2 = addBand(report::BandType::Detail, px(16));
    QRBand2->name = QStringLiteral("QRBand2");
    QRBand2->stretch = false;
    // One set of labels serves all rows, which is why the callback clears it before filling it.
    linha = CriaLinhaOPM(*QRBand2, 1);
    QRBand2->beforePrint = [this](report::Band& b, bool&) { QRBand2BeforePrint(b); };

    QRBand1 = addBand(report::BandType::PageFooter, px(65));
    QRBand1->name = QStringLiteral("QRBand1");
    escrito(*QRBand1, 8, 4, 600, QStringLiteral("81 - Observação"), 6);
    escrito(*QRBand1, 780, 4, 200, QStringLiteral("72 - Valor Geral R$"), 6);
    escrito(*QRBand1, 780, 20, 200, QStringLiteral("__________,______"), 8);

    beforePrint = [this](report::Report&, bool& imprime) { QuickRepBeforePrint(imprime); };
    afterPrint = [this](report::Report&) { Inter32OPM->close(); };
}

// Defined here because the header only forward-declares db::DataSet, and unique_ptr needs the
// complete type to delete it.
TFicha_InternaTiss_Verso3::~TFicha_InternaTiss_Verso3() = default;

void TFicha_InternaTiss_Verso3::QuickRepBeforePrint(bool&)
{
    // With no period selected there is nothing to query, so the exception stops the print before
    // the data set is opened.
    if (escolhas_.periodos.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Primeiro é necessário selecionar um tratamento"));
        throw db::Abort();
    }
    ConsultaOPMResumo(*Inter32OPM, escolhas_);
    Inter32OPM->open();
    // Restarted for each print; otherwise a second run would go on from the old count and show the
    // first six rows too.
    linhas_ = 0;
}

void TFicha_InternaTiss_Verso3::QRBand2BeforePrint(report::Band& band)
{
    // Counted before the test, so the first row is 1. With eight rows, 1 to 6 collapse and 7 and 8
    // are printed.
    ++linhas_;
    LimpaLinhaOPM(linha);
    // The guide itself lists the first six.
    if (linhas_ < 7 || Inter32OPM->isEmpty()) {
        band.height = 0;
        return;
    }
    // Restores the height that a collapsed row left at 0.
    band.height = px(16);
    PreencheLinhaOPM(linha, *Inter32OPM, d_.Convenio->field(QStringLiteral("CODESP")).asString(),
                     d_.Convenio->field(QStringLiteral("CODORTPROT")).asString());
}
