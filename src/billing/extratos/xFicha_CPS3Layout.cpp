// The bands of the attendance account statement: they print what Prepara composed.
#include <QDateTime>

#include "billing/extratos/xCaixasAutorizacao.h"
#include "billing/extratos/xFicha_CPS3.h"
#include "printing/xImpressoInternacao.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/xCursorLinhas.h"

using extrato::LinhaCPS3;
using util::Currency;

namespace {
namespace WS_UNIDADE {

// Gives each label the same 3.6 height, so rows set 3.6 or more apart do not overlap. Leave `t`
// empty when a beforePrint handler fills the caption later.
report::Label* texto(report::Band& b, qreal x, qreal y, qreal w, const QString& t = {}, qreal pontos = 7,
                     int estilo = 0, Qt::Alignment alinha = Qt::AlignLeft)
{
    report::Label* l = impresso::rotuloArial(b, QRectF(x, y, w, 3.6), t, pontos, estilo);
    l->alignment = alinha;
    return l;
}

// The parameter is read again on each call, here once per printed title band. Blanks and case are
// ignored, so " s " counts as yes, while an empty or other value means no.
bool hospitalDiaCirurgico()
{
    QString v;
    BuscaParametro(QStringLiteral("HospitalDiaCirurgicoPlanserv"), v);
    return v.trimmed().toUpper() == QLatin1String("S");
}

// The ten columns of a service or material line.
struct ColunasLinha {
    // Only pointers to labels that live in a band. Copying the struct into a handler copies the
    // pointers, so the copy still writes to the same labels.
    report::Label *item, *nome, *emerg, *dhe, *data, *pos, *codigo, *qtde, *unitario, *valor;
};

// The x positions repeat those of the captions in montaColunas, except the last, which is 182 here
// and 181 there, so a column has to be moved in both places. The value column takes what is left
// of the width: on A4 with margins of 8 that is 194 - 182 = 12.
ColunasLinha colunasLinha(report::Band& b, qreal w)
{
    ColunasLinha c{};
    c.item = texto(b, 0, 0.3, 8);
    c.nome = texto(b, 9, 0.3, 86);
    c.emerg = texto(b, 96, 0.3, 7);
    c.dhe = texto(b, 104, 0.3, 6);
    c.data = texto(b, 111, 0.3, 20);
    c.pos = texto(b, 132, 0.3, 10);
    c.codigo = texto(b, 142, 0.3, 19);
    c.qtde = texto(b, 161, 0.3, 9, {}, 7, 0, Qt::AlignRight);
    c.unitario = texto(b, 171, 0.3, 11, {}, 7, 0, Qt::AlignRight);
    c.valor = texto(b, 182, 0.3, w - 182, {}, 7, 0, Qt::AlignRight);
    return c;
}

// The line's texts, the columns moved to `y` in their band.
void preencheLinha(const ColunasLinha& c, const LinhaCPS3& l, qreal y)
{
    // One set of labels serves all the rows of its band, so the top has to be set for each row.
    // Without this a plain line would keep the lower position left by a line that carried a
    // heading.
    for (report::Label* r : {c.item, c.nome, c.emerg, c.dhe, c.data, c.pos, c.codigo, c.qtde, c.unitario, c.valor})
        r->geometry.moveTop(y);
    c.item->caption = l.item;
    c.nome->caption = l.nome;
    c.emerg->caption = l.emerg;
    c.dhe->caption = l.dhe;
    c.data->caption = l.data;
    c.pos->caption = l.pos;
    c.codigo->caption = l.codigo;
    c.qtde->caption = l.qtde;
    c.unitario->caption = l.unitario;
    c.valor->caption = l.valor;
}

}  // namespace WS_UNIDADE
}  // namespace

// The labels the opener writes to, x_CBHPM and w_TipoCPS, come into being here, and the header
// gives those pointers no initial value. Nothing may touch them before this has run. Only the
// layout is made at this point; texts that depend on the attendance are set by the bands'
// beforePrint handlers.
void TFicha_CPS3::monta()
{
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {8, 8, 8, 8};
    previewMinimizeButton = false;
    const qreal w = page.contentWidth();
    montaCabecalho(w);
    montaTitulo(w);
    montaColunas();
    // The attendance: one row, under which the lines print.
    auto* mestre = addBand(report::BandType::Detail, 0);
    mestre->name = QStringLiteral("Mestre");
    // The report's own row source is the one-element umaLinha_, so the master band of height 0
    // comes up once and serves only to carry the sub-details added below.
    setRows(std::make_unique<CursorDeLinhas<int>>(umaLinha_, mestre_));
    montaServicos(*mestre, w);
    montaMatMed(*mestre, w);
    montaObservacoes(*mestre, w);
    montaResumo(w);
    montaRodape(w);

    // Rewinds the cursors and the page counters so that the same object can be output again. Lines
    // and grand totals are not composed here: Prepara has to have filled them before. The
    // subtotals of one output stay readable through TotaisPagina until the next one starts.
    beforePrint = [this](report::Report&, bool&) {
        pagina_ = Currency();
        totaisPagina_.clear();
        mestre_ = servico_ = matMedAtual_ = 0;
    };
}

// The page header: the logo, the title, the plan, the document, the provider and the
// beneficiary.
void TFicha_CPS3::montaCabecalho(qreal w)
{
    namespace u = WS_UNIDADE;
    QRBand3 = addBand(report::BandType::PageHeader, 34);
    QRBand3->name = QStringLiteral("QRBand3");
    logoEmpresa_ = QRBand3->add<report::Picture>(QRectF(0, 0, 30, 12));
    logoEmpresa_->stretch = true;
    logoEmpresa_->keepRatio = true;
    // Sits between the logo and the mode label: from 32 to w - 30, with the logo ending at 30 and
    // x_CBHPM starting at w - 28. Changing one of the three widths means checking the other two.
    w_Titulo = u::texto(*QRBand3, 32, 0, w - 62, {}, 9, report::Bold, Qt::AlignHCenter);
    x_CBHPM = u::texto(*QRBand3, w - 28, 0, 28, {}, 9, report::Bold, Qt::AlignRight);
    x_CBHPM->name = QStringLiteral("x_CBHPM");
    auto* convenio = u::texto(*QRBand3, 32, 5, 110);
    w_Plano = u::texto(*QRBand3, 144, 5, 50);
    auto* documento = u::texto(*QRBand3, 32, 9, 80);
    w_CodigoCPS = u::texto(*QRBand3, 112, 9, 40, {}, 8, report::Bold);
    auto* prestador = u::texto(*QRBand3, 0, 13, 130);
    auto* tipo = u::texto(*QRBand3, 132, 13, w - 132);
    auto* beneficiario = u::texto(*QRBand3, 0, 17, 110);
    auto* nascimento = u::texto(*QRBand3, 112, 17, 40);
    auto* sexo = u::texto(*QRBand3, 154, 17, w - 154);
    auto* matricula = u::texto(*QRBand3, 0, 21, 80);
    auto* idade = u::texto(*QRBand3, 82, 21, w - 82);
    auto* solicitante = u::texto(*QRBand3, 0, 25, w);
    auto* autorizacao = u::texto(*QRBand3, 0, 29, w);
    // The label pointers are captured by value because the locals are gone when the band prints.
    // The texts are read through `this` at that moment, so they are those of the latest Prepara.
    QRBand3->beforePrint = [=, this](report::Band&, bool&) {
        // Cleared first, since an empty logo_ skips the load and would otherwise leave the picture
        // of an earlier output in place.
        logoEmpresa_->clear();
        if (!logo_.isEmpty())
            logoEmpresa_->loadFromData(logo_);
        w_Titulo->caption = titulo_;
        convenio->caption = QStringLiteral("Convênio: ") + convenio_ + QStringLiteral("  Código: ") + codigoConvenio_;
        w_Plano->caption = plano_;
        documento->caption = QStringLiteral("Documento nº:");
        prestador->caption = QStringLiteral("Prestador: ") + prestador_ + QStringLiteral("  Código: ") + codCred_;
        tipo->caption = QStringLiteral("Tipo de Atendimento: ") + tipoAtendimento_;
        beneficiario->caption = QStringLiteral("Beneficiário: ") + beneficiario_;
        nascimento->caption = QStringLiteral("Nascimento: ") + nascimento_;
        sexo->caption = QStringLiteral("Sexo: ") + sexo_;
        matricula->caption = QStringLiteral("Nº Cartão: ") + matricula_;
        idade->caption = QStringLiteral("Idade: ") + idade_;
        solicitante->caption = QStringLiteral("Solicitante: ") + solicitante_ + QStringLiteral("   ") + solicitanteConselho_;
        autorizacao->caption = QStringLiteral("Autorização: ") + autoriza_ + QStringLiteral("   Data: ") + dataAutoriza_;
    };
}

// The column captions of the lines.
void TFicha_CPS3::montaColunas()
{
    namespace u = WS_UNIDADE;
    QRBand1 = addBand(report::BandType::ColumnHeader, 5);
    QRBand1->name = QStringLiteral("QRBand1");
    // The positions are also used as keys below: 9 selects the wide caption and 132 the position
    // column. The comparisons are exact, which holds because these whole numbers have exact
    // floating-point values.
    const std::pair<qreal, const char*> titulos[] = {
        {0, "Item"},     {9, "Descrição do Serviço / Procedimento"}, {96, "Emerg"}, {104, "DHE"},
        {111, "Data de Realização"}, {132, "Pos."}, {142, "Código do Serviço"}, {161, "Qtde Execut."},
        {171, "Unitário"}, {181, "Total dos Itens"}};
    // Set only by the entry whose x is 132. If that column is moved without changing the test in
    // the loop, the pointer stays null and the handler below dereferences it.
    report::Label* tituloPos = nullptr;
    for (const auto& [x, t] : titulos) {
        auto* l = u::texto(*QRBand1, x, 0.5, x == 9 ? 85 : 12, QString::fromUtf8(t), 5.5, report::Bold);
        if (x == 132)
            tituloPos = l;
    }
    // Decided while printing, because the kind of statement is not yet known when the bands are
    // built.
    QRBand1->beforePrint = [this, tituloPos](report::Band&, bool&) {
        tituloPos->caption = usoInterno() ? QStringLiteral("Hora Pos.") : QStringLiteral("Pos.");
    };
}

// The service lines, each adding its value to the page subtotal.
void TFicha_CPS3::montaServicos(report::Band& mestre, qreal w)
{
    namespace u = WS_UNIDADE;
    SubDetServ = subDetalheDeLinhas("SubDetServ", servicos_, servico_, mestre);
    const auto servico = u::colunasLinha(*SubDetServ, w);
    // `servico` is copied into the handler, while servicos_ and servico_ are read through `this`.
    // The row cursor moves servico_, so the index already points at the line about to print.
    SubDetServ->beforePrint = [=, this](report::Band&, bool&) { u::preencheLinha(servico, servicos_[servico_], 0.3); };
}

// The material and medicine lines under their heading, a billing code's heading above its
// first line.
void TFicha_CPS3::montaMatMed(report::Band& mestre, qreal w)
{
    namespace u = WS_UNIDADE;
    using report::px;
    SubDetMatMed = subDetalheDeLinhas("SubDetMatMed", matMed_, matMedAtual_, mestre);
    TituloMatMed = SubDetMatMed->addHeader(px(20));
    TituloMatMed->name = QStringLiteral("TituloMatMed");
    u::texto(*TituloMatMed, 0, 0.5, 90, QStringLiteral("Material / Medicamento"), 8, report::Bold);
    // This label lies over the item and description columns, from 0 to 90 at the top of the band.
    // It can share the place because the columns move down whenever it has a text.
    auto* cabecalho = u::texto(*SubDetMatMed, 0, 0.3, 90, {}, 8, report::Bold);
    const auto matMed = u::colunasLinha(*SubDetMatMed, w);
    // The height has to be set on both kinds of line, as the band keeps what the previous row gave
    // it. With a heading the band is 38 px and the columns start at 20 px, which leaves the 18 px
    // of a plain line.
    SubDetMatMed->beforePrint = [=, this](report::Band& banda, bool&) {
        const LinhaCPS3& l = matMed_[matMedAtual_];
        // A new billing code grows the band with its heading above the line.
        banda.height = px(l.comCabecalho ? 38 : 18);
        // Emptied on lines without a heading; a text left from an earlier row would print over the
        // item and the description.
        cabecalho->caption = l.comCabecalho ? l.cabecalho : QString();
        u::preencheLinha(matMed, l, l.comCabecalho ? px(20) : 0.3);
    };
}

// `linhas` and `atual` are kept by reference in the cursor and in the afterPrint handler, so they
// must outlive the band. Pass members, as the callers do, not locals. Prepara may refill the
// vector between outputs, because it is the same object that is read.
report::SubDetailBand* TFicha_CPS3::subDetalheDeLinhas(const char* nome, const std::vector<LinhaCPS3>& linhas,
                                                       std::size_t& atual, report::Band& mestre)
{
    report::SubDetailBand* b = addSubDetail(report::px(18), &mestre);
    b->name = QString::fromLatin1(nome);
    // An attendance without such lines prints no band at all. The handlers index the vector with
    // no check of their own, so they must not run for an empty list.
    b->printIfEmpty = false;
    b->setRows(std::make_unique<CursorDeLinhas<LinhaCPS3>>(linhas, atual));
    // Added only after the band has really printed, so a line that was held back does not count
    // for the page it missed. Lines of 10,00 and 5,50 on page 1 and 4,50 on page 2 give subtotals
    // of 15,50 and 4,50, the footer setting pagina_ back to zero in between.
    b->afterPrint = [this, &linhas, &atual](report::Band&, bool impresso) {
        if (impresso)
            pagina_ += linhas[atual].subtotal;
    };
    return b;
}

// The attendance's observations, when it has any.
void TFicha_CPS3::montaObservacoes(report::Band& mestre, qreal w)
{
    namespace u = WS_UNIDADE;
    using report::px;
    QRSubDetail1 = addSubDetail(px(20), &mestre);
    QRSubDetail1->name = QStringLiteral("QRSubDetail1");
    // One row again, so the observations come up at most once for the attendance.
    QRSubDetail1->setRows(std::make_unique<CursorDeLinhas<int>>(umaLinha_, mestre_));
    auto* observacoes = u::texto(*QRSubDetail1, 0, 0.5, w);
    observacoes->wordWrap = true;
    // `imprime` is the band's own veto: with no observations it is skipped whole, not printed with
    // a bare caption.
    QRSubDetail1->beforePrint = [this, observacoes](report::Band&, bool& imprime) {
        imprime = !observacoes_.isEmpty();
        observacoes->caption = QStringLiteral("Observações: ") + observacoes_;
    };
}

// The summary by kind and the grand total.
void TFicha_CPS3::montaResumo(qreal w)
{
    namespace u = WS_UNIDADE;
    QRBand2 = addBand(report::BandType::Summary, 10);
    QRBand2->name = QStringLiteral("QRBand2");
    const char* resumo[] = {"Honorários", "Med.", "Mat.", "Filme", "Taxas"};
    std::vector<report::Label*> valores;
    // Each kind takes 30 of the width, 14 for the caption and 16 for the amount. The fifth ends at
    // 4 * 30 + 30 = 150, just before w_CPSProc at 152, so a sixth would not fit on this row.
    for (int k = 0; k < 5; ++k) {
        u::texto(*QRBand2, k * 30, 1, 14, QString::fromUtf8(resumo[k]) + u':', 7, report::Bold);
        valores.push_back(u::texto(*QRBand2, k * 30 + 14, 1, 16, {}, 7, 0, Qt::AlignRight));
    }
    w_CPSProc = u::texto(*QRBand2, 152, 1, w - 152, {}, 8, report::Bold, Qt::AlignRight);
    QRBand2->beforePrint = [this, valores](report::Band&, bool&) {
        // The order must match `resumo` above, since caption and amount are paired by index alone:
        // medicines come before materials, and taxes last.
        const Currency v[] = {honorarios_, medicamento_, material_, filme_, taxas_};
        for (int k = 0; k < 5; ++k)
            valores[std::size_t(k)]->caption = v[k].toBrazilian(2);
    };
}

// The page footer: the position codes, the printing, the page and its subtotal (97), the
// discount and the total (99).
void TFicha_CPS3::montaRodape(qreal w)
{
    namespace u = WS_UNIDADE;
    w_Rodape = addBand(report::BandType::PageFooter, 22);
    w_Rodape->name = QStringLiteral("w_Rodape");
    u::texto(*w_Rodape, 0, 0.5, w,
             QStringLiteral("Código da Posição: 0 - Cirurgião/Clinico, 1 - Assistente, 2 - 2º Assistente, "
                            "3 - 3º Assistente, 4 - Instrumentador, 5 - Anestesiologista, 6 - Consultor"),
             5.5);
    w_TipoCPS = u::texto(*w_Rodape, 0, 4.5, 60, {}, 7, report::Bold);
    w_TipoCPS->name = QStringLiteral("w_TipoCPS");
    auto* impressao = u::texto(*w_Rodape, 0, 8.5, 100);
    auto* pagina = u::texto(*w_Rodape, 0, 12.5, 100);
    u::texto(*w_Rodape, 110, 4.5, 50, QStringLiteral("(97) Total Informado(1)"), 7, report::Bold);
    // Of the amounts in this band only w_97 is rewritten by the footer's handler. w_98, w_Desconto
    // and w_Liquido1 start blank and are not touched there.
    w_97 = u::texto(*w_Rodape, 160, 4.5, w - 160, {}, 7, report::Bold, Qt::AlignRight);
    w_98 = u::texto(*w_Rodape, 110, 8.5, 50, {}, 7, report::Bold);
    w_Desconto = u::texto(*w_Rodape, 160, 8.5, w - 160, {}, 7, report::Bold, Qt::AlignRight);
    u::texto(*w_Rodape, 110, 12.5, 50, QStringLiteral("(99) Total Geral"), 7, report::Bold);
    w_Liquido1 = u::texto(*w_Rodape, 160, 12.5, w - 160, {}, 7, report::Bold, Qt::AlignRight);
    u::texto(*w_Rodape, 0, 17.5, w, QStringLiteral("Gerado por: TREVANO"), 5.5, 0, Qt::AlignHCenter);
    w_Rodape->beforePrint = [=, this](report::Band&, bool&) {
        // User and clock are read for each footer, so the pages of a long output can show
        // different minutes.
        impressao->caption = QStringLiteral("Impressão: ") +
                             impresso_internacao::texto(*d_.Vendedor, "A_NOME").trimmed() + QStringLiteral("  ") +
                             QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        pagina->caption = QStringLiteral("Página ") + QString::number(pageNumber());
        // Internal use hides the subtotal on paper only. pagina_ keeps adding up and the
        // afterPrint handler records it all the same.
        w_97->caption = usoInterno() ? QStringLiteral("USO INTERNO") : pagina_.toBrazilian(2);
    };
    // Closes the page after w_97 has shown its sum. A footer that did not print leaves the running
    // sum as it is.
    w_Rodape->afterPrint = [this](report::Band&, bool impresso) {
        if (!impresso)
            return;
        // In a counting pass the footers run too; recording them would list the pages twice in
        // totaisPagina_.
        if (!counting())
            totaisPagina_.push_back(pagina_);
        // Outside the counting test on purpose: the sum has to start from zero on each page in
        // either pass.
        pagina_ = Currency();
    };
}

// Lays out the title block with blank labels for the boxes and texts that vary, and one handler
// fills them all. The counts of 14, 2 and 4 boxes set how many entries of the marked lists can
// print; a further entry needs another label here.
void TFicha_CPS3::montaTitulo(qreal w)
{
    namespace u = WS_UNIDADE;
    Band_Titulo = addBand(report::BandType::Title, 78);
    Band_Titulo->name = QStringLiteral("Band_Titulo");
    auto* aviso1 = u::texto(*Band_Titulo, 0, 0, 120,
                            QStringLiteral("Exija a apresentação do cartão de identificação conjuntamente com a carteira "
                                           "de identidade"),
                            6);
    auto* aviso2 = u::texto(*Band_Titulo, 0, 3.5, 120, QStringLiteral("Verifique a elegibilidade do Paciente"), 6);
    codigoBarras_ = Band_Titulo->add<report::Barcode>(QRectF(w - 60, 0, 60, 10), report::Symbology::Code128A);
    auto* biometria = u::texto(*Band_Titulo, w - 60, 10.5, 60);
    std::vector<report::Label*> atendimento, acomodacao, alta;
    // Five boxes to a row, 3.6 apart: box 7 falls in column 2 of row 1, at x 78 and y 18.6. The
    // third row ends at 25.8, just above the boxes that start at 26.
    for (int k = 0; k < 14; ++k)
        atendimento.push_back(u::texto(*Band_Titulo, (k % 5) * 39, 15 + (k / 5) * 3.6, 39, {}, 6));
    for (int k = 0; k < 2; ++k)
        acomodacao.push_back(u::texto(*Band_Titulo, k * 40, 26, 40, {}, 6));
    // Continues the row of the two accommodation boxes, which end at 80. Four boxes of 28 reach
    // 192.
    for (int k = 0; k < 4; ++k)
        alta.push_back(u::texto(*Band_Titulo, 80 + k * 28, 26, 28, {}, 6));
    auto* uti = u::texto(*Band_Titulo, 0, 30, w, {}, 6);
    auto* periodos = u::texto(*Band_Titulo, 0, 34, w, {}, 6);
    auto* cpsNumero = u::texto(*Band_Titulo, 0, 38, 60);
    auto* rg = u::texto(*Band_Titulo, 62, 38, 60);
    u::texto(*Band_Titulo, 0, 46, 90, QStringLiteral("______________________________________________"));
    u::texto(*Band_Titulo, 0, 49.5, 90, QStringLiteral("Beneficiário"), 6);
    u::texto(*Band_Titulo, 100, 46, 90, QStringLiteral("______________________________________________"));
    auto* assinaturaPrestador = u::texto(*Band_Titulo, 100, 49.5, 90, {}, 6);
    // The stamp ends at 46, where the provider's signature line starts, and begins at 150, where
    // the signature text ends.
    imagemCarimbo_ = Band_Titulo->add<report::Picture>(QRectF(150, 38, 40, 8));
    imagemCarimbo_->stretch = true;
    imagemCarimbo_->keepRatio = true;
    auto* assinatura = u::texto(*Band_Titulo, 100, 42, 50);
    auto* principal = u::texto(*Band_Titulo, 0, 54, w);
    auto* responsavel = u::texto(*Band_Titulo, 0, 58, w);
    // A budget prints no title block. The boxes and the intensive care dates are read from CPS1
    // while printing, not taken from texts kept by Prepara, so CPS1 must still stand on the same
    // attendance.
    Band_Titulo->beforePrint = [=, this](report::Band&, bool& imprime) {
        imprime = !orcamento_;
        aviso1->enabled = aviso2->enabled = !sus_;
        biometria->caption = QStringLiteral("Biometria: ") + biometria_;
        const extrato::Caixas c =
            extrato::MarcaCaixasConta(impresso_internacao::texto(*d_.CPS1, "TIPOATEND"),
                                      impresso_internacao::texto(*d_.CPS1, "MOTIVO"), u::hospitalDiaCirurgico());
        // value() returns an empty text past the end of the list, so a list shorter than the
        // labels leaves blank boxes where indexing would go out of range.
        for (std::size_t k = 0; k < atendimento.size(); ++k)
            atendimento[k]->caption = c.atendimento.value(qsizetype(k));
        for (std::size_t k = 0; k < acomodacao.size(); ++k)
            acomodacao[k]->caption = c.acomodacao.value(qsizetype(k));
        for (std::size_t k = 0; k < alta.size(); ++k)
            alta[k]->caption = c.alta.value(qsizetype(k));
        uti->caption = QStringLiteral("Unidade de Terapia Intensiva   [    ] Sim    [  X  ] Não   Início: ") +
                       impresso_internacao::data(*d_.CPS1, "A_DATAFAT") + QStringLiteral("  Fim: ") +
                       impresso_internacao::data(*d_.CPS1, "DATASAIDA");
        periodos->caption = QStringLiteral("Entrada: ") + entrada_ + QStringLiteral("   Saída: ") + saida_ +
                            QStringLiteral("   Faturamento: ") + faturamento_;
        cpsNumero->caption = QStringLiteral("CPS nº: ") + documento_;
        rg->caption = QStringLiteral("RG: ") + rg_;
        assinaturaPrestador->caption = prestadorAssinatura_;
        // As with the logo, an empty carimbo_ must not leave the stamp of an earlier output on the
        // page.
        imagemCarimbo_->clear();
        if (!carimbo_.isEmpty())
            imagemCarimbo_->loadFromData(carimbo_);
        assinatura->caption = assinatura_;
        principal->caption = QStringLiteral("Serviço Principal: ") + servicoPrincipal_ + QStringLiteral("   CID: ") + cid_ +
                             QStringLiteral("   Código: ") + codigoPrincipal_;
        responsavel->caption = QStringLiteral("Profissional Responsável: ") + responsavel_ + QStringLiteral("   ") +
                               responsavelConselho_;
    };
}
