/*
 * Builds a weekly sheet whose descriptions come from the prescription's rows and whose day columns
 * are only ruled lines. The constructor creates the bands and an item query, SelecionaPrescricao
 * opens that query for one prescription, and InicioImpressao runs at the start of each print to
 * fill colours, heading and stamp. The heading is looked up from the prescription found in the
 * opened rows, so the selection has to come before the print. Labels that are filled later are
 * kept in members or in the valores_ map.
 */
#include "consultation/documents/xRelPrescricaoSemanal.h"
#include "data/xCorEmpresa.h"

#include "printing/prescriptions/xRelPrescricaoComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Seven weekday columns of 20 mm at the right of the description.
constexpr qreal kLarguraDia = 20;
// Also the size of the weekday name array; the last index, 6, is treated as Sunday both in the
// heading and in the rows.
constexpr int kDias = 7;

}  // namespace WS_UNIDADE
}  // namespace

TRelPrescricaoSemanal::TRelPrescricaoSemanal(TDados& dados) : dados_(dados)
{
    namespace d = WS_UNIDADE;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {10, 8, 10, 8};
    printIfEmpty = false;
    const qreal w = page.contentWidth();
    // Left edge of the weekday block, which takes 7 * 20 = 140 mm from the right. With a content
    // width of 280, for example, the descriptions get 0 to 140 and the Monday column starts at
    // 140.
    const qreal xDias = w - d::kDias * d::kLarguraDia;

    // The report owns the data set, and the same pointer drives the detail band, the group and the
    // captions below.
    CPS = ItensRelPrescricao(dados_);
    setDataSet(CPS.get());

    // Every page: company, title, number; then the weekdays and the patient.
    report::Band* cab = addBand(report::BandType::PageHeader, 27);
    cab->name = QStringLiteral("Cabecalho");
    Logo = cab->add<report::Picture>(QRectF(0, 0, 26, 20));
    Logo->stretch = Logo->keepRatio = true;
    empresa_ = impresso::criaRotulosEmpresa(*cab, QRectF(28, 0, 120, 26), 10);
    impresso::rotuloArial(*cab, QRectF(w - 110, 2, 110, 6), QStringLiteral("Prescrição Médica Semanal"), 13, report::Bold)
        ->alignment = Qt::AlignRight;
    Numero = impresso::rotuloArial(*cab, QRectF(w - 60, 10, 60, 5), QString(), 11, report::Bold);
    Numero->alignment = Qt::AlignRight;

    // A child of the page header, so the weekdays and the patient's data repeat on every page
    // together with it.
    report::Band* dias = cab->addChild(22);
    dias->name = QStringLiteral("Dias");
    impresso::rotuloArial(*dias, QRectF(xDias, 0.5, d::kDias * d::kLarguraDia, 4), QStringLiteral("APRAZAMENTO"), 9, report::Bold)
        ->alignment = Qt::AlignHCenter;
    const char* const nomes[d::kDias] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
    for (int j = 0; j < d::kDias; ++j) {
        const qreal x = xDias + j * d::kLarguraDia;
        report::Label* l = impresso::rotuloArial(*dias, QRectF(x, 17, d::kLarguraDia, 4), QString::fromUtf8(nomes[j]), 8, report::Bold);
        l->alignment = Qt::AlignHCenter;
        // Each column draws only its left rule, which also closes the column before it; the last
        // one adds a right rule, giving eight rules for seven columns.
        report::Shape* esquerda = dias->add<report::Shape>(QRectF(x, 16, 0.2, 6), report::ShapeType::VerticalLine);
        if (j == d::kDias - 1) {
            Domingo = l;
            // Two rules from the heading go in here and two more from the detail band below, so
            // one loop at print time can switch the whole column.
            RegrasDomingo << esquerda
                          << dias->add<report::Shape>(QRectF(x + d::kLarguraDia, 16, 0.2, 6), report::ShapeType::VerticalLine);
        }
    }
    // Adds a caption with its value label and files the label under nome. InicioImpressao fetches
    // it by the same key; a key that does not match would give a null label there, so both places
    // must change together.
    const auto campo = [&](qreal x, qreal y, qreal wr, qreal wv, const char* rotulo, const char* nome) {
        report::Label* v = impresso::campoRotulado(*dias, x, y, wr, wv, QString::fromUtf8(rotulo));
        valores_.insert(QString::fromLatin1(nome), v);
        return v;
    };
    campo(0, 1, 19, 30, "Prontuário", "CODIGOCPS");
    campo(0, 5.5, 12, xDias - 14, "Nome:", "A_NOME");
    LeitoAla = campo(0, 10, 18, 60, "Ala/Leito:", "LEITO");
    campo(80, 10, 17, 50, "Convênio:", "CONVENIO");
    campo(0, 14.5, 10, 22, "Nasc:", "NASC");
    campo(35, 14.5, 11, 15, "Idade:", "IDADE");

    BandaTitulos = addBand(report::BandType::ColumnHeader, 5);
    BandaTitulos->name = QStringLiteral("Colunas");
    TituloDescricao = impresso::rotuloArial(*BandaTitulos, QRectF(0, 0.5, xDias - 1, 4), QStringLiteral("Descrição"), 8, report::Bold);

    // Groups on changes of TIPO from one row to the next, so rows of the same kind share a heading
    // only while they arrive side by side.
    GrupoTipo = addGroup(5, report::fieldValue(CPS.get(), QStringLiteral("TIPO")));
    GrupoTipo->name = QStringLiteral("Grupo");
    Tipo = impresso::rotuloArial(*GrupoTipo, QRectF(0, 0.5, xDias - 1, 4), QString(), 8, report::Bold);
    // The caption is read as the band prints, because the current row, and with it the kind,
    // changes during the run.
    GrupoTipo->beforePrint = [this](report::Band&, bool&) { Tipo->caption = CPS->field(QStringLiteral("TIPO")).asString(); };

    report::Band* det = addBand(report::BandType::Detail, 5.5);
    det->name = QStringLiteral("Linha");
    Descricao = det->add<report::Memo>(QRectF(0, 0.5, xDias - 1, 4));
    Descricao->name = QStringLiteral("Descricao");
    Descricao->font = report::font(QStringLiteral("Arial"), 8);
    Descricao->autoStretch = true;
    det->add<report::Shape>(QRectF(0, 5, w, 0.2), report::ShapeType::HorizontalLine);
    for (int j = 0; j < d::kDias; ++j) {
        const qreal x = xDias + j * d::kLarguraDia;
        report::Shape* esquerda = det->add<report::Shape>(QRectF(x, 0, 0.2, 5), report::ShapeType::VerticalLine);
        if (j == d::kDias - 1)
            RegrasDomingo << esquerda
                          << det->add<report::Shape>(QRectF(x + d::kLarguraDia, 0, 0.2, 5), report::ShapeType::VerticalLine);
    }
    det->beforePrint = [this](report::Band&, bool&) {
        // Replaces the memo's lines for each row, so nothing of the previous item remains.
        Descricao->lines = QStringList{CPS->field(QStringLiteral("DESCRICAO")).asString()};
    };

    report::Band* sumario = addBand(report::BandType::Summary, 26);
    sumario->name = QStringLiteral("Sumario");
    sumario->add<report::Shape>(QRectF(w - 100, 14, 80, 0.3), report::ShapeType::HorizontalLine);
    NomeMedico = impresso::rotuloArial(*sumario, QRectF(w - 105, 15, 90, 4), QString(), 8, report::Bold);
    NomeMedico->alignment = Qt::AlignHCenter;
    Conselho = impresso::rotuloArial(*sumario, QRectF(w - 105, 19, 90, 4), QString());
    Conselho->alignment = Qt::AlignHCenter;

    Rodape = addBand(report::BandType::PageFooter, 5);
    Rodape->name = QStringLiteral("Rodape");
    // The helper returns the x at which the user's name goes, after the date, time and page items.
    const qreal x = impresso::rodapeDataHoraPagina(*Rodape, 0, 36);
    Usuario = impresso::rotuloArial(*Rodape, QRectF(x, 0.5, 80, 3.5), QString(), 7);
    impresso::rotuloArial(*Rodape, QRectF(w - 40, 0.5, 40, 3.5), QStringLiteral("RelPrescricaoSemanal"), 7)->alignment =
        Qt::AlignRight;

    // Done at print time and not in the constructor, so a report object used again picks up the
    // current company, settings and prescription.
    beforePrint = [this](report::Report&, bool&) { InicioImpressao(); };
}

// Defined here because the header only forward-declares db::DataSet, and the unique_ptr needs the
// complete type to delete it.
TRelPrescricaoSemanal::~TRelPrescricaoSemanal() = default;

void TRelPrescricaoSemanal::SelecionaPrescricao(int prescricao)
{
    AbreItensRelPrescricao(*CPS, prescricao);
}

void TRelPrescricaoSemanal::InicioImpressao()
{
    const QColor grupo = LeCorDaEmpresa(dados_.Empresas, "CORRELATORIO1").ouErro();
    const QColor titulos = LeCorDaEmpresa(dados_.Empresas, "CORRELATORIO").ouErro();
    GrupoTipo->color = grupo;
    // The label takes the same colour as its band, so the text does not stand on a patch of
    // another shade; the column title below is treated alike.
    Tipo->background = grupo;
    BandaTitulos->color = titulos;
    TituloDescricao->background = titulos;
    Rodape->color = titulos;
    // A user who does not work on Sundays prints six columns.
    const bool semDomingo = util::readString(IniUser, "relatorios", "presdomingo", QStringLiteral("0")).trimmed() !=
                            QLatin1String("0");
    // A missing setting reads as "0" and keeps Sunday; any other trimmed text, such as "1", hides
    // its name and rules. The remaining columns keep their place and width.
    Domingo->enabled = !semDomingo;
    for (report::Shape* s : RegrasDomingo)
        s->enabled = !semDomingo;

    // The prescription number comes from the item rows themselves, so heading and items belong to
    // the same prescription.
    const CabecalhoRelPrescricao c = LeCabecalhoRelPrescricao(dados_, PrescricaoDosItens(*CPS));
    impresso::preencheEmpresaELogo(dados_, empresa_, Logo);
    // Zero stands for no number and prints as blank; the attendance code and an invalid birth date
    // below are treated the same way.
    Numero->caption = c.prescricao ? QString::number(c.prescricao) : QString();
    valores_[QStringLiteral("CODIGOCPS")]->caption = c.codigocps ? QString::number(c.codigocps) : QString();
    valores_[QStringLiteral("A_NOME")]->caption = c.paciente;
    valores_[QStringLiteral("LEITO")]->caption = c.leito;
    valores_[QStringLiteral("CONVENIO")]->caption = c.convenio;
    valores_[QStringLiteral("NASC")]->caption = c.nascimento.isValid() ? c.nascimento.toString(QStringLiteral("dd/MM/yyyy"))
                                                                      : QString();
    valores_[QStringLiteral("IDADE")]->caption = c.idade();
    NomeMedico->caption = c.medico;
    Conselho->caption = c.crm + QStringLiteral("/") + c.ufcrm;
    // Checked for null and for being open before the read; otherwise the footer simply carries no
    // user name.
    Usuario->caption = dados_.Vendedor && dados_.Vendedor->active()
                           ? dados_.Vendedor->field(QStringLiteral("A_NOME")).asString()
                           : QString();
}
