/*
 * Prints the list of prescribed medicines, with the patient as the detail band and the rows of
 * CPS7 as a sub-detail below it. The constructor fixes the layout; aplicaAjustes runs before each
 * print to read the settings, resize bands and margins and fill the labels that do not depend on
 * an item. Then linhaDoItem runs for each medicine, using the counter and the two settings that
 * aplicaAjustes left in the object.
 */
#include "consultation/documents/xReceita1.h"

#include <QDate>
#include <QTime>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/prescriptions/xDadosReceita.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/richtext/PlainText.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

constexpr qreal kLargura = 194;   // A4 less the 10 and 6 mm margins

}  // namespace WS_UNIDADE
}  // namespace

TReceita1::TReceita1(TDados& dados) : dados_(dados)
{
    using report::px;
    namespace d = WS_UNIDADE;
    title = QStringLiteral("Receita Médica");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 6};
    setDataSet(dados.Paciente);
    const qreal w = d::kLargura;

    QRBandCabecalho = addBand(report::BandType::PageHeader, px(130));
    rotulosEmpresa_ = impresso::criaRotulosEmpresa(*QRBandCabecalho, {0, 0, w, 0}, 12);
    QRLRazao = rotulosEmpresa_.razao;
    QRLCnpj = rotulosEmpresa_.cnpj;
    QRLEndereco = rotulosEmpresa_.endereco;
    QRLCidade = rotulosEmpresa_.cidade;
    QRLTelefone = rotulosEmpresa_.telefone;
    QRLEmail = rotulosEmpresa_.email;
    QRLTitulo = QRBandCabecalho->addLabel({0, 28, w, 6}, QStringLiteral("Receita Médica"));
    QRLTitulo->alignment = Qt::AlignHCenter;
    QRLTitulo->font = report::font(QStringLiteral("Arial"), 14, report::Bold);

    QRBandPaciente = addBand(report::BandType::Detail, px(114));
    QRBandPaciente->frame.setAll(false);
    QRBandPaciente->addLabel({0, 0, 24, 4}, QStringLiteral(" Paciente "));
    QRBandPaciente->addLabel({0, 5, 14, 5}, QStringLiteral("Nome:"));
    QRLNome = QRBandPaciente->addLabel({15, 5, 120, 5}, {});
    QRBandPaciente->addLabel({0, 11, 14, 5}, QStringLiteral("Idade:"));
    QRLIdade = QRBandPaciente->addLabel({15, 11, 20, 5}, {});
    QRBandPaciente->addLabel({40, 11, 12, 5}, QStringLiteral("Nasc:"));
    QRLNasc = QRBandPaciente->addLabel({53, 11, 26, 5}, {});
    QRLAtendimento = QRBandPaciente->addLabel({150, 5, 44, 5}, {});
    QRLItensTitulo = QRBandPaciente->addLabel({0, 20, w, 5}, QStringLiteral("- Itens Prescritos  -"));
    QRLItensTitulo->alignment = Qt::AlignHCenter;

    // The item band walks CPS7 and is left out when nothing was prescribed. Its height here is
    // provisional, as aplicaAjustes sets it again from RM_ALTURA_LINHA.
    QRBandItens = addSubDetail(px(35));
    QRBandItens->setDataSet(dados.CPS7);
    QRBandItens->printIfEmpty = false;
    QRLContador = QRBandItens->addLabel({0, 0, 8, 5}, {});
    QRLLinha1 = QRBandItens->addLabel({9, 0, w - 9, 5}, {});
    // A fixed-pitch font, so that text padded to the same number of characters ends at the same
    // column on every item.
    QRLLinha1->font = report::font(QStringLiteral("Courier New"), 10);
    QRLLinha2 = QRBandItens->addLabel({9, 5, w - 9, 5}, {});
    // The item labels are not bound to fields; this handler writes them from the row CPS7 stands
    // on.
    QRBandItens->beforePrint = [this](report::Band&, bool&) { linhaDoItem(); };

    QRBandCarimbo = addBand(report::BandType::Summary, px(100));
    // An empty label whose top border draws the signature line: with w = 194 it starts at 48.5 and
    // is 97 wide, centred over the stamp.
    QRBandCarimbo->addLabel({w / 4, 10, w / 2, 1}, {})->frame.top = true;
    QRLMedico = QRBandCarimbo->addLabel({0, 12, w, 5}, {});
    QRLConselho = QRBandCarimbo->addLabel({0, 17, w, 5}, {});
    QRLCidadeData = QRBandCarimbo->addLabel({0, 22, w, 5}, {});
    for (auto* l : {QRLMedico, QRLConselho, QRLCidadeData})
        l->alignment = Qt::AlignHCenter;

    QRBandRodape = addBand(report::BandType::PageFooter, px(36));
    QRLHorario = QRBandRodape->addLabel({0, 0, 40, 4}, {});
    QRLData = QRBandRodape->addLabel({45, 0, 40, 4}, {});
    QRLPagina = QRBandRodape->addLabel({150, 0, 44, 4}, {});
    impresso::numeraPaginas(*QRBandRodape, QRLPagina);
    beforePrint = [this](report::Report&, bool&) { aplicaAjustes(); };
}

void TReceita1::aplicaAjustes()
{
    namespace d = WS_UNIDADE;
    using report::px;
    TDados& D = dados_;
    // A print kept from an earlier one starts from nothing.
    for (auto* l : {QRLNome, QRLIdade, QRLNasc, QRLAtendimento, QRLContador, QRLLinha1, QRLLinha2, QRLMedico,
                    QRLConselho, QRLCidadeData})
        l->caption.clear();
    // Numbering restarts at 1; otherwise a second print would go on from the last number of the
    // first.
    contador_ = 0;

    QRBandRodape->enabled = ValorParametro("RM_A5_RODAPE") == QLatin1String("S");
    impresso::preencheRotulosPaciente(D, {QRLNome, QRLNasc, QRLIdade, QRLAtendimento});

    QRBandCarimbo->alignToBottom = ValorParametro("RM_RDEP_BAIXO") == QLatin1String("S");
    // The height of the stamp has two settings: RM_RDEP_ALTURA, or 100 when it holds no number,
    // and then RM_MARGEM_RDPE, which wins whenever it holds one.
    QRBandCarimbo->height = px(impresso::numeroDoAjuste(ValorParametro("RM_RDEP_ALTURA")).value_or(100));
    if (const auto rdpe = impresso::numeroDoAjuste(ValorParametro("RM_MARGEM_RDPE")))
        QRBandCarimbo->height = px(*rdpe);
    QRBandItens->height = px(impresso::numeroDoAjuste(ValorParametro("RM_ALTURA_LINHA")).value_or(35));
    // The settings are added to the basic 10 mm, so a left margin of 5 gives 15. The sum starts
    // from the constant and not from the current margin, which keeps repeated prints from
    // drifting.
    page.margins.left = impresso::numeroDoAjuste(ValorParametro("RM_MARGEM_ESQ")).value_or(0) + 10;
    page.margins.top = impresso::numeroDoAjuste(ValorParametro("RM_MARGEM_SUP")).value_or(0) + 10;
    // The margins may leave less than the design width: what the patient block and the
    // items print stays inside the page.
    impresso::encaixaNaLinha(*QRLAtendimento, *QRLNome, 150, page.contentWidth());
    // A missing, zero or negative size falls back to 10 points, since a font needs a size above
    // zero.
    const int tamanho = impresso::numeroDoAjuste(ValorParametro("RM_TAMANHO_FONTE", "10")).value_or(10);
    for (auto* l : {QRLContador, QRLLinha1, QRLLinha2})
        l->font.setPointSizeF(tamanho > 0 ? tamanho : 10);
    // Kept in the object so that the item handler does not look the settings up again for each
    // medicine.
    contar_ = ValorParametro("RM_CONTADOR");
    modeloReceita_ = ValorParametro("MODELORECEITA");

    impresso::preencheRotulosEmpresa(rotulosEmpresa_, impresso::linhasEmpresa(D));
    impresso::preencheCarimboItens(D, QRLMedico, QRLConselho);
    db::DataSet& emp = *D.Empresas;
    // Gives, for example, "Santos-SP, 05/03/2024", with the city and state of the company and
    // today's date.
    QRLCidadeData->caption = emp.field(QStringLiteral("CIDADE")).asString() + QStringLiteral("-") +
                             emp.field(QStringLiteral("UF")).asString() + QStringLiteral(", ") +
                             QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QRLHorario->caption = QStringLiteral("Horário: ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    QRLData->caption = QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The dashes fill what the name and its blank leave of 60 characters: a name of 10 gets 49 dashes.
// From 59 characters on there are none, the name is not cut, and the two blanks around the dashes
// stand together.
QString TReceita1::linhaComTracos(const QString& nome, const QString& quantidade, const QString& apresentacao)
{
    const qsizetype tracos = 60 - (nome.size() + 1);
    return nome + QLatin1Char(' ') + (tracos > 0 ? QString(tracos, QLatin1Char('-')) : QString()) +
           QLatin1Char(' ') + quantidade + QLatin1Char(' ') + apresentacao;
}

// The captions must be filled before they are broken into lines. The width passed on is what the
// page leaves to the right of the first line's start, so it follows the margins chosen in the
// settings.
void TReceita1::linhaDoItem()
{
    preencheLinhaDoItem();
    impresso::quebraLinhasItem(*QRLLinha1, *QRLLinha2, page.contentWidth() - QRLLinha1->geometry.left(), 5);
}

void TReceita1::preencheLinhaDoItem()
{
    db::DataSet& it = *dados_.CPS7;
    auto campo = [&it](const char* nome) { return it.field(QString::fromUtf8(nome)).asString(); };
    ++contador_;
    // With "S" each item gets a dash instead of its number; the counter still advances.
    QRLContador->caption = contar_ == QLatin1String("S") ? QStringLiteral("-") : QString::number(contador_);
    // The posology is rich text where the prescription frame wrote it: the plain text prints.
    const QString posologia =
        richtext::plainTextOfRtf(it.field(QStringLiteral("TIPO_POSOLOGIA")).asBytes(), u" ").trimmed();
    // Model "0" puts the medicine alone on the first line and the use on the second, such as "Uso:
    // 2 comprimido, via oral, " followed by the posology. An empty quantity is dropped together
    // with its blank.
    if (modeloReceita_ == QLatin1String("0")) {
        const QString qtde = campo("QUANTIDADE");
        QRLLinha1->caption = campo("MEDICAMENTO");
        QRLLinha2->caption = QStringLiteral("Uso: ") + (qtde.isEmpty() ? QString() : qtde + QLatin1Char(' ')) +
                             campo("TIPO_APRES") + QStringLiteral(", via ") + campo("TIPO_ADM") + QStringLiteral(", ") +
                             posologia;
        return;
    }
    // Any other model prints name, dashes, quantity and presentation on the first line.
    QRLLinha1->caption = linhaComTracos(campo("MEDICAMENTO"), campo("QUANTIDADE"), campo("TIPO_APRES"));
    // The second line leaves out the first character of the posology, so "-1 ao dia" prints as "1
    // ao dia"; an empty posology stays empty.
    QRLLinha2->caption = posologia.mid(1).trimmed();
}
