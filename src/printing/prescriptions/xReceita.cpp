/*
 * Prints the outpatient prescription on a 148 by 210 page, with company header, patient block,
 * numbered items, doctor's stamp and footer. The constructor lays out the bands and labels and
 * connects the callbacks. Before each print aplicaAjustes rereads the settings and fills the fixed
 * texts, and then linhaDoItem runs for each row of CPS7. The bands read dados.Paciente and
 * dados.CPS7 directly, so both have to be positioned on the right patient and items beforehand.
 * The caller's mostraPaciente and alturaCarimbo are read at print time and have to be set earlier.
 */
#include "printing/prescriptions/xReceita.h"

#include <algorithm>

#include <QDate>
#include <QTime>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/prescriptions/xDadosReceita.h"
#include "printing/documents/xPapelImpresso.h"
#include "core/xRotinasDatas.h"
#include "core/xParametros.h"
#include "core/xRecursoVersao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/TextMeasure.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// A whole number setting; anything else stops the print with the conversion error.
int inteiro(const QString& valor)
{
    // The whole text has to be a number: "10" passes, "10,5" and a blank do not. That is why the
    // margins, line height and stamp height are tested for blank before they come here.
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok)
        throw db::DataError(QStringLiteral("'%1' não é um valor inteiro válido").arg(valor));
    return n;
}

}  // namespace WS_UNIDADE
}  // namespace

TReceita::TReceita(TDados& dados) : dados_(dados)
{
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setCustomSize(148, 210);
    page.margins = {20, 20, 8, 8};
    setDataSet(dados.Paciente);

    QRBandCabecalho = addBand(report::BandType::PageHeader, px(163));
    const qreal w = 118;
    rotulosEmpresa_ = impresso::criaRotulosEmpresa(*QRBandCabecalho, {0, 0, w, 0}, 11);
    QRLRazao = rotulosEmpresa_.razao;
    QRLCnpj = rotulosEmpresa_.cnpj;
    QRLEndereco = rotulosEmpresa_.endereco;
    QRLCidade = rotulosEmpresa_.cidade;
    QRLTelefone = rotulosEmpresa_.telefone;
    QRLEmail = rotulosEmpresa_.email;
    QRLTitulo = QRBandCabecalho->addLabel({0, 30, w, 6}, QStringLiteral("Receita Médica"));
    QRLTitulo->alignment = Qt::AlignHCenter;
    QRLTitulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);

    QRBandPaciente = addBand(report::BandType::Detail, px(110));
    QRLPacienteCaixa = QRBandPaciente->addLabel({0, 0, w, 4}, QStringLiteral(" Paciente "));
    QRLNomeTit = QRBandPaciente->addLabel({0, 5, 14, 5}, QStringLiteral("Nome:"));
    QRLNome = QRBandPaciente->addLabel({15, 5, 100, 5}, {});
    QRLNascTit = QRBandPaciente->addLabel({0, 11, 12, 5}, QStringLiteral("Nasc:"));
    QRLNasc = QRBandPaciente->addLabel({13, 11, 24, 5}, {});
    QRLIdadeTit = QRBandPaciente->addLabel({40, 11, 12, 5}, QStringLiteral("Idade:"));
    QRLIdade = QRBandPaciente->addLabel({53, 11, 20, 5}, {});
    QRLAtendimento = QRBandPaciente->addLabel({80, 11, 38, 5}, {});
    QRLItensTitulo = QRBandPaciente->addLabel({0, 20, w, 5}, {});
    QRLItensTitulo->alignment = Qt::AlignHCenter;

    QRBandItens = addSubDetail(px(35));
    // The items come from a dataset of their own, under the one patient row that drives the detail
    // band.
    QRBandItens->setDataSet(dados.CPS7);
    QRLContador = QRBandItens->addLabel({0, 0, 6, 5}, {});
    QRLLinha1 = QRBandItens->addLabel({7, 0, w - 7, 5}, {});
    QRLLinha2 = QRBandItens->addLabel({7, 5, w - 7, 5}, {});
    QRBandItens->beforePrint = [this](report::Band&, bool&) { linhaDoItem(); };

    QRBandCarimbo = addBand(report::BandType::Summary, px(147));
    // An empty label with just its top frame draws the signature line above the doctor's name.
    QRBandCarimbo->addLabel({20, 12, 78, 1}, {})->frame.top = true;
    QRLMedico = QRBandCarimbo->addLabel({0, 14, w, 5}, {});
    QRLConselho = QRBandCarimbo->addLabel({0, 19, w, 5}, {});
    QRLCidadeData = QRBandCarimbo->addLabel({0, 24, w, 5}, {});
    for (auto* l : {QRLMedico, QRLConselho, QRLCidadeData})
        l->alignment = Qt::AlignHCenter;

    QRBandRodape = addBand(report::BandType::PageFooter, px(36));
    QRLHorario = QRBandRodape->addLabel({0, 0, 30, 3}, {});
    QRLData = QRBandRodape->addLabel({30, 0, 30, 3}, {});
    QRLReceita = QRBandRodape->addLabel({60, 0, 20, 3}, QStringLiteral("receita"));
    QRLPagina = QRBandRodape->addLabel({90, 0, 28, 3}, {});
    QRLSistema1 = QRBandRodape->addLabel({0, 3, w, 3}, {});
    QRLSistema2 = QRBandRodape->addLabel({0, 6, w, 3}, {});
    for (auto* l : {QRLHorario, QRLData, QRLReceita, QRLPagina, QRLSistema1, QRLSistema2})
        l->font = report::font(QStringLiteral("Arial"), 6);
    impresso::numeraPaginas(*QRBandRodape, QRLPagina);

    // The settings are applied at print time, so a report object printed again takes up changes
    // made since the last time.
    beforePrint = [this](report::Report&, bool&) { aplicaAjustes(); };
}

void TReceita::aplicaAjustes()
{
    namespace d = WS_UNIDADE;
    using report::px;
    TDados& D = dados_;
    impresso::preencheRotulosPaciente(D, {QRLNome, QRLNasc, QRLIdade, QRLAtendimento});
    // Without this, a second print of the same object, such as after a preview, would go on from
    // the last item number.
    contador_ = 0;
    QRLContador->caption = QStringLiteral("0");

    // A band of height 0 is also disabled; the header and the stamp below follow the same rule.
    QRBandRodape->height = ValorParametro("RM_A5_RODAPE", "S") == QLatin1String("S") ? px(36) : 0;
    QRBandRodape->enabled = QRBandRodape->height > 0;

    const int tamanho = d::inteiro(ValorParametro("RM_TAMANHO_FONTE", "10"));
    // The size is set before anything is measured: desceSobONome breaks the name by its font, and
    // a later change would make its line count wrong.
    for (auto* l : {QRLNomeTit, QRLNome, QRLNascTit, QRLNasc, QRLIdadeTit, QRLIdade, QRLAtendimento, QRLContador,
                    QRLLinha1, QRLLinha2, QRLMedico, QRLConselho, QRLCidadeData})
        l->font.setPointSizeF(tamanho);
    QRLLinha2->caption.clear();
    QRLItensTitulo->caption = ValorParametro("RM_A5_R", "S") == QLatin1String("N")
                                  ? QStringLiteral("R/")
                                  : QStringLiteral("- Itens Prescritos  -");

    // Patient block: full, or the short "Para o Sr(a)" form.
    const bool curto = ValorParametro("RM_TITULO", "N") == QLatin1String("S");
    QRLNomeTit->caption = curto ? QStringLiteral("Para o Sr(a)") : QStringLiteral("Nome:");
    QRLNomeTit->geometry = curto ? QRectF(0, 0, 26, 5) : QRectF(0, 5, 14, 5);
    // Both forms set the whole rectangle again, because desceSobONome narrows the width and
    // heightens the label, and the values of a former print would otherwise remain.
    QRLNome->geometry = curto ? QRectF(27, 0, 90, 5) : QRectF(15, 5, 100, 5);
    // The short form leaves just the caption and the name; with mostraPaciente off, these two go
    // as well.
    for (auto* l : {QRLPacienteCaixa, QRLNascTit, QRLNasc, QRLIdadeTit, QRLIdade, QRLAtendimento})
        l->enabled = !curto && mostraPaciente;
    QRLNomeTit->enabled = mostraPaciente;
    QRLNome->enabled = mostraPaciente;

    const QString esq = ValorParametro("RM_MARGEM_ESQ", "30");
    const QString sup = ValorParametro("RM_MARGEM_SUP", "20");
    // The setting is increased by 10, so the default "30" gives a left margin of 40 and a top
    // setting of "20" gives 30. A blank setting leaves the margin as it stands.
    if (!esq.trimmed().isEmpty())
        page.margins.left = d::inteiro(esq) + 10;
    if (!sup.trimmed().isEmpty())
        page.margins.top = d::inteiro(sup) + 10;
    // The item lines keep their right end where the layout puts it, inside the page.
    const qreal larguraLinha =
        std::min(px(433) - page.margins.left, page.contentWidth() - QRLLinha1->geometry.left());
    // A large left margin could bring the computed width to zero or below; 10 is the least the
    // lines get. linhaDoItem later breaks the items by this width.
    QRLLinha1->geometry.setWidth(std::max<qreal>(10, larguraLinha));
    QRLLinha2->geometry.setWidth(std::max<qreal>(10, larguraLinha));
    // Has to follow the margins, captions and fonts, since it fits the name to the content width
    // they leave.
    desceSobONome();
    impresso::encaixaNaLinha(*QRLAtendimento, *QRLIdade, 80, page.contentWidth());

    // These settings are kept in members because preencheLinhaDoItem needs them for every item;
    // they are read once per print.
    w_Contar = ValorParametro("RM_CONTADOR", "N");
    xRM_2LINAS_MED = ValorParametro("RM_2LINAS_MED", "N");
    const QString alturaLinha = ValorParametro("RM_ALTURA_LINHA", "35");
    if (!alturaLinha.trimmed().isEmpty())
        QRBandItens->height = px(d::inteiro(alturaLinha));
    modeloReceita_ = ValorParametro("MODELORECEITA", "");

    const impresso::AjustesRelatorio a = impresso::lerAjustesRelatorio();
    // "SIM" adds the configured margin to the designed 163, so 40 gives px(203), and "NAO" removes
    // the header. Any other value leaves the height as it was.
    if (a.imprimetituloreceita == QLatin1String("SIM"))
        QRBandCabecalho->height = px(a.mgsupreceita + 163);
    else if (a.imprimetituloreceita == QLatin1String("NAO"))
        QRBandCabecalho->height = 0;
    QRBandCabecalho->enabled = QRBandCabecalho->height > 0;

    const QString rdpe = ValorParametro("RM_MARGEM_RDPE", "0");
    // Three sources in rising priority: the setting RM_MARGEM_RDPE, then a positive alturaCarimbo
    // from the caller, then rodapedatareceita. With the setting at 50 and no height from the
    // caller, a yes gives px(147), a no gives 0, and anything else px(50). The caller's height is
    // used as given, without px.
    qreal carimbo = rdpe.trimmed().isEmpty() ? 0 : px(d::inteiro(rdpe));
    if (alturaCarimbo > 0)
        carimbo = alturaCarimbo;
    if (impresso::ehSim(a.rodapedatareceita))
        carimbo = px(147);
    else if (impresso::ehNao(a.rodapedatareceita))
        carimbo = 0;
    QRBandCarimbo->height = carimbo;
    QRBandCarimbo->enabled = carimbo > 0;

    db::DataSet& emp = *D.Empresas;
    impresso::preencheRotulosEmpresa(rotulosEmpresa_, impresso::linhasEmpresa(D));
    impresso::preencheCarimboItens(D, QRLMedico, QRLConselho);
    // The date beside the city is the day of printing, not one read from the prescription.
    QRLCidadeData->caption = emp.field(QStringLiteral("CIDADE")).asString() + QStringLiteral("-") +
                             emp.field(QStringLiteral("UF")).asString() + QStringLiteral(", ") +
                             QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

    QRLHorario->caption = QStringLiteral("Horário: ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    QRLData->caption = QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // When the version resource lacks the entry, the line stays blank and the print goes on.
    QRLSistema1->caption = RecursoVersao::Valor(QStringLiteral("Productname")).value_or(QString());
    QRLSistema2->caption = RecursoVersao::Valor(QStringLiteral("LegalCopyright")).value_or(QString());
}

void TReceita::desceSobONome()
{
    using report::px;
    // A name longer than its row breaks between words inside the page, and the rows under
    // it and the band go down as far: it is never cut nor printed past the paper.
    QRLNome->geometry.setWidth(
        std::max<qreal>(10, std::min(QRLNome->geometry.width(), page.contentWidth() - QRLNome->geometry.left())));
    // Wrapping is switched on to match the measurement below, which also breaks between words.
    QRLNome->wordWrap = true;
    report::TextMeasure& m = report::TextMeasure::instance();
    // At least one line is counted, so an empty name cannot give a negative shift and pull the
    // rows upwards.
    const qsizetype linhas =
        std::max<qsizetype>(1, m.lines(QRLNome->font, QRLNome->caption, QRLNome->geometry.width(), true).size());
    // The first line is already in the layout, so a name of three lines moves the rest down by two
    // line heights. The new positions start from the fixed 11, 20 and px(110), not from the
    // current ones, so repeated prints do not add up.
    const qreal desce = (linhas - 1) * m.lineHeight(QRLNome->font);
    QRLNome->geometry.setHeight(5 + desce);
    for (auto* l : {QRLNascTit, QRLNasc, QRLIdadeTit, QRLIdade, QRLAtendimento})
        l->geometry.moveTop(11 + desce);
    QRLItensTitulo->geometry.moveTop(20 + desce);
    QRBandPaciente->height = px(110) + desce;
}

void TReceita::linhaDoItem()
{
    // The captions have to be filled first, because the breaking works on the text of the current
    // row.
    preencheLinhaDoItem();
    // A long item breaks between words and its band grows: a posology is never cut.
    impresso::quebraLinhasItem(*QRLLinha1, *QRLLinha2, QRLLinha1->geometry.width(), 5);
}

void TReceita::preencheLinhaDoItem()
{
    db::DataSet& it = *dados_.CPS7;
    auto campo = [&it](const char* nome) { return it.field(QString::fromUtf8(nome)).asString(); };
    ++contador_;
    // RM_CONTADOR works differently in the two layouts. In model "0" an "S" prints a dash in place
    // of the number; in any other model, the blank default included, "S" prints the number and
    // anything else leaves it empty.
    if (modeloReceita_ == QLatin1String("0")) {
        QRLContador->caption = w_Contar == QLatin1String("S") ? QStringLiteral("-") : QString::number(contador_);
        if (xRM_2LINAS_MED == QLatin1String("S")) {
            QRLLinha1->caption = campo("MEDICAMENTO");
            const QString qtde = campo("QUANTIDADE");
            // Quantity "1", "comprimido", "oral" and "8/8h" give "Uso: 1 comprimido, via oral,
            // 8/8h". An empty quantity also drops its blank.
            QRLLinha2->caption = QStringLiteral("Uso: ") + (qtde.isEmpty() ? QString() : qtde + QLatin1Char(' ')) +
                                 campo("TIPO_APRES") + QStringLiteral(", via ") + campo("TIPO_ADM") +
                                 QStringLiteral(", ") + campo("TIPO_POSOLOGIA");
            QRLLinha2->enabled = true;
        } else {
            QRLLinha1->caption = campo("NOME");
            // The same label serves all rows, so each path sets whether it is enabled.
            QRLLinha2->enabled = false;
        }
        return;
    }
    QRLContador->caption = w_Contar == QLatin1String("S") ? QString::number(contador_) : QString();
    // The structured columns, one blank between them; the description when they are all empty.
    QStringList partes;
    for (const char* c : {"MEDICAMENTO", "TIPO_ADM", "QUANTIDADE", "TIPO_APRES", "TIPO_POSOLOGIA"}) {
        // Trimming and skipping empty columns avoids double blanks: "Dipirona", an empty route,
        // "1", "comprimido" and "8/8h" give "Dipirona 1 comprimido 8/8h".
        const QString v = campo(c).trimmed();
        if (!v.isEmpty())
            partes << v;
    }
    QRLLinha1->caption = partes.isEmpty() ? campo("NOME") : partes.join(QLatin1Char(' '));
    QRLLinha2->enabled = false;
}
