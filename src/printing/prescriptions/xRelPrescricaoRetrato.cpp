/*
 * Lays out the prescription sheet once and fills it again for each run from the rows in CPS.
 * SelecionaPrescricao opens the rows of one prescription; when a run starts, InicioImpressao reads
 * the header of that same prescription into cab_, sets title, hours, colours and prescriber, and
 * resets the legend. The detail band then copies one row at a time into its labels and adds nurse
 * codes not met before to ListaEnfermagem, with listados_ as the record of codes already there.
 * The summary comes last, because the legend is complete only after the last row.
 */
#include "printing/prescriptions/xRelPrescricaoRetrato.h"
#include "data/xCorEmpresa.h"

#include "printing/prescriptions/xAprazamentoFicha.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// The schedule columns: twelve of 7 mm at the right of the description.
constexpr qreal kXSlots = 106, kLarguraSlot = 7;

// Seeds the legend at the start of a run and is compared with it in the summary: a legend still
// equal to these two lines gained no nurse. Both uses must share this list, or a bare heading
// would be printed.
const QStringList& cabecalhoLegenda()
{
    static const QStringList c{QStringLiteral("Cód. Aprazador"), QString(53, QLatin1Char('-'))};
    return c;
}

}  // namespace WS_UNIDADE
}  // namespace

TRelPrescricaoRetrato::TRelPrescricaoRetrato(TDados& dados) : dados_(dados)
{
    namespace d = WS_UNIDADE;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 8, 10, 8};
    printIfEmpty = false;
    const qreal w = page.contentWidth();

    // CPS has to exist before setDataSet and the group expression further down, since both receive
    // its raw pointer. Replacing the object later would leave them dangling; reopening it, as
    // SelecionaPrescricao does, keeps the pointer valid.
    CPS = ItensRelPrescricao(dados_);
    setDataSet(CPS.get());

    // Title (first page): company, number, patient, evolution.
    report::Band* titulo = addBand(report::BandType::Title, 58);
    titulo->name = QStringLiteral("Titulo");
    Logo = titulo->add<report::Picture>(QRectF(0, 0, 26, 20));
    Logo->stretch = Logo->keepRatio = true;
    empresa_ = impresso::criaRotulosEmpresa(*titulo, QRectF(28, 0, 100, 26), 10);
    impresso::rotuloArial(*titulo, QRectF(130, 0, w - 130, 5), QStringLiteral("Prescrição Médica"), 11, report::Bold)->alignment =
        Qt::AlignHCenter;
    Barras = titulo->add<report::Barcode>(QRectF(136, 6, w - 142, 9), report::Symbology::Code128);
    Numero = impresso::rotuloArial(*titulo, QRectF(130, 15.5, w - 130, 4.5), QString(), 10, report::Bold);
    Numero->alignment = Qt::AlignHCenter;
    impresso::rotuloArial(*titulo, QRectF(150, 21, 14, 4), QStringLiteral("Página:"), 8, report::Bold);
    titulo->add<report::SystemData>(QRectF(164, 21, 20, 4), report::SystemKind::PageNumber)->font =
        report::font(QStringLiteral("Arial"), 8);
    titulo->add<report::Shape>(QRectF(0, 27, w, 21), report::ShapeType::Rectangle);
    // Adds a caption with its value label and files the label under `nome`. InicioImpressao
    // fetches labels by the same keys with QMap's operator[], which yields a null pointer for an
    // unknown key, so a key renamed here must be renamed there too.
    const auto campo = [&](qreal x, qreal y, qreal wr, qreal wv, const char* rotulo, const char* nome) {
        report::Label* v = impresso::campoRotulado(*titulo, x, y, wr, wv, QString::fromUtf8(rotulo));
        valores_.insert(QString::fromLatin1(nome), v);
        return v;
    };
    campo(2, 28.5, 20, 30, "Atendimento", "CODIGOCPS");
    campo(60, 28.5, 20, 30, "Prontuário", "CODIGOPAC");
    campo(2, 33, 12, 120, "Nome:", "A_NOME");
    LeitoAla = campo(2, 37.5, 18, 80, "Ala/Leito:", "LEITO");
    campo(105, 37.5, 0, 80, "", "ESPECIALIDADE");
    campo(2, 42, 17, 80, "Convênio:", "CONVENIO");
    campo(105, 42, 10, 25, "Nasc:", "NASC");
    campo(145, 42, 11, 20, "Idade:", "IDADE");
    impresso::rotuloArial(*titulo, QRectF(0, 49.5, 18, 4), QStringLiteral("Evolução:"), 8, report::Bold);
    Evolucao = titulo->add<report::RichText>(QRectF(18, 49.5, w - 18, 6));
    Evolucao->font = report::font(QStringLiteral("Arial"), 8);
    Evolucao->autoStretch = true;

    report::Band* filho = titulo->addChild(5);
    filho->name = QStringLiteral("Repouso");
    impresso::rotuloArial(*filho, QRectF(0, 0.5, 16, 4), QStringLiteral("Repouso:"), 8, report::Bold);
    Repouso = impresso::rotuloArial(*filho, QRectF(16, 0.5, 90, 4), QString());
    LabelIsolamento = impresso::rotuloArial(*filho, QRectF(110, 0.5, 20, 4), QStringLiteral("Isolamento:"), 8, report::Bold);
    Isolamento = impresso::rotuloArial(*filho, QRectF(130, 0.5, w - 130, 4), QString());

    // Column titles: "Descrição" and the hours over the schedule columns.
    BandaTitulos = addBand(report::BandType::ColumnHeader, 5);
    BandaTitulos->name = QStringLiteral("Colunas");
    TituloDescricao = impresso::rotuloArial(*BandaTitulos, QRectF(0, 0.5, d::kXSlots - 1, 4), QStringLiteral("Descrição"), 8,
                                       report::Bold);
    // Twelve slots of 7 mm from 106 mm on end at 106 + 84 = 190 mm, the width A4 leaves between
    // side margins of 10 mm. The detail band repeats the formula; both must change together, or
    // codes no longer stand under their hours.
    for (int j = 0; j < 12; ++j) {
        Horas[j] = impresso::rotuloArial(*BandaTitulos, QRectF(d::kXSlots + j * d::kLarguraSlot, 0.5, d::kLarguraSlot, 4),
                                    QString(), 8, report::Bold);
        Horas[j]->alignment = Qt::AlignHCenter;
        Horas[j]->name = QStringLiteral("Hora%1").arg(j + 1);
    }
    BandaTitulos->beforePrint = [this](report::Band&, bool&) { PreencheHoras(); };

    // A new heading opens when TIPO differs from the row before, so rows of one kind must come
    // together; a kind that returns later would get a second heading.
    auto* grupo = addGroup(5, report::fieldValue(CPS.get(), QStringLiteral("TIPO")));
    grupo->name = QStringLiteral("Grupo");
    Tipo = impresso::rotuloArial(*grupo, QRectF(0, 0.5, w, 4), QString(), 8, report::Bold);
    Tipo->name = QStringLiteral("Tipo");
    grupo->beforePrint = [this](report::Band&, bool&) { Tipo->caption = CPS->field(QStringLiteral("TIPO")).asString(); };

    report::Band* det = addBand(report::BandType::Detail, 5);
    det->name = QStringLiteral("Linha");
    det->add<report::Shape>(QRectF(0, 0, w, 0.2), report::ShapeType::HorizontalLine);
    Descricao = det->add<report::Memo>(QRectF(0, 0.5, d::kXSlots - 1, 4));
    Descricao->name = QStringLiteral("Descricao");
    Descricao->autoStretch = true;
    for (int j = 0; j < 12; ++j) {
        Slots[j] = impresso::rotuloArial(*det, QRectF(d::kXSlots + j * d::kLarguraSlot, 0.5, d::kLarguraSlot, 4), QString());
        Slots[j]->alignment = Qt::AlignHCenter;
        Slots[j]->name = QStringLiteral("QX%1").arg(j + 1);
    }
    det->beforePrint = [this](report::Band&, bool&) { LinhaAntesDeImprimir(); };

    // Summary: the nurses' legend, the signature and the stamp.
    report::Band* sumario = addBand(report::BandType::Summary, 36);
    sumario->name = QStringLiteral("Sumario");
    ListaEnfermagem = sumario->add<report::Memo>(QRectF(0, 2, 95, 30));
    ListaEnfermagem->name = QStringLiteral("ListaEnfermagem");
    ListaEnfermagem->font = report::font(QStringLiteral("Courier New"), 7);
    ListaEnfermagem->autoStretch = true;
    Assinatura = sumario->add<report::Picture>(QRectF(115, 2, 60, 14));
    Assinatura->name = QStringLiteral("Assinatura");
    // Neither InicioImpressao nor the band handlers touch this picture, so what a caller sets
    // stays for later runs of the same object.
    Assinatura->enabled = false;
    Assinatura->stretch = true;
    Assinatura->center = true;
    sumario->add<report::Shape>(QRectF(105, 17, 80, 0.3), report::ShapeType::HorizontalLine);
    NomeMedico = impresso::rotuloArial(*sumario, QRectF(100, 18, 90, 4), QString(), 8, report::Bold);
    NomeMedico->alignment = Qt::AlignHCenter;
    Conselho = impresso::rotuloArial(*sumario, QRectF(100, 22, 90, 4), QString());
    Conselho->alignment = Qt::AlignHCenter;
    sumario->beforePrint = [this](report::Band&, bool&) {
        // Only the two heading lines: no nurse scheduled anything.
        QStringList linhas = ListaEnfermagem->lines;
        if (linhas == WS_UNIDADE::cabecalhoLegenda())
            ListaEnfermagem->lines.clear();
        listados_.clear();
    };

    Rodape = addBand(report::BandType::PageFooter, 5);
    Rodape->name = QStringLiteral("Rodape");
    impresso::rodapeDataHoraPagina(*Rodape, 0, 36);
    impresso::rotuloArial(*Rodape, QRectF(w - 40, 0.5, 40, 3.5), QStringLiteral("RelPrescricaoRetrato"), 7)->alignment =
        Qt::AlignRight;

    beforePrint = [this](report::Report&, bool&) { InicioImpressao(); };
}

// Defined here, where db::DataSet is a complete type; the header only forward-declares it, and the
// unique_ptr in CPS needs the full type to delete it.
TRelPrescricaoRetrato::~TRelPrescricaoRetrato() = default;

void TRelPrescricaoRetrato::SelecionaPrescricao(int prescricao)
{
    AbreItensRelPrescricao(*CPS, prescricao);
}

// Gives twelve entries whatever the setting, a hidden hour as an empty string, so an index in the
// list is also the index of the column.
QStringList TRelPrescricaoRetrato::HorasImpressas() const
{
    QStringList h;
    for (const report::Label* l : Horas)
        h << (l->enabled ? l->caption : QString());
    return h;
}

// Needs cab_ loaded, because the prescription's own horainicio is one of three candidates for the
// first hour, beside the agenda parameter and the ini value with its default "10".
void TRelPrescricaoRetrato::PreencheHoras()
{
    const QString ini = util::readString(IniConfig, "prescricao", "inicio", QStringLiteral("10"));
    const int inicio = InicioAprazamento(cab_.horainicio, agenda::Parametro(QStringLiteral("inicioprescricao")), ini);
    // The portrait always has twelve columns; only the hourly setting changes the step.
    const LayoutAprazamento layout = LayoutDoAprazamento(agenda::Parametro(QStringLiteral("intervaloprescricao")), {});
    horas_ = HorasAprazamento(inicio, layout);
    for (int j = 0; j < 12; ++j) {
        // value(j) gives an empty string past the end of the list, so fewer than twelve hours
        // leave the last columns without a caption.
        Horas[j]->caption = horas_.value(j);
        Horas[j]->enabled = !desativahora;
    }
}

void TRelPrescricaoRetrato::InicioImpressao()
{
    const QColor cor = LeCorDaEmpresa(dados_.Empresas, "CORRELATORIO").ouErro();
    BandaTitulos->color = cor;
    TituloDescricao->background = cor;
    Rodape->color = cor;

    // The number comes back from CPS, so title and rows belong to the same prescription.
    // PreencheHoras must follow, as it reads cab_.horainicio.
    cab_ = LeCabecalhoRelPrescricao(dados_, PrescricaoDosItens(*CPS));
    PreencheHoras();
    // Legend and record of codes are reset together: with a code left in listados_, its nurse
    // would be missing from the new legend.
    ListaEnfermagem->lines = WS_UNIDADE::cabecalhoLegenda();
    listados_.clear();

    impresso::preencheEmpresaELogo(dados_, empresa_, Logo);

    // A number of 0, as in a header left at its defaults, becomes an empty text and switches the
    // barcode off; otherwise "0" would be printed and encoded.
    const QString numero = cab_.prescricao ? QString::number(cab_.prescricao) : QString();
    Numero->caption = numero;
    Barras->text = numero;
    Barras->enabled = !numero.isEmpty();
    valores_[QStringLiteral("CODIGOCPS")]->caption = cab_.codigocps ? QString::number(cab_.codigocps) : QString();
    valores_[QStringLiteral("CODIGOPAC")]->caption = cab_.codigopac ? QString::number(cab_.codigopac) : QString();
    valores_[QStringLiteral("A_NOME")]->caption = cab_.paciente;
    valores_[QStringLiteral("ESPECIALIDADE")]->caption = cab_.especialidade;
    valores_[QStringLiteral("CONVENIO")]->caption = cab_.convenio;
    valores_[QStringLiteral("NASC")]->caption =
        cab_.nascimento.isValid() ? cab_.nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    valores_[QStringLiteral("IDADE")]->caption = cab_.idade();
    // The ward and bed of an inpatient stay; an emergency or outpatient attendance has none.
    LeitoAla->caption = cab_.tipoAtendimento >= 3 ? cab_.leito : QStringLiteral("Emergência");
    Evolucao->setContent(cab_.evolucao);
    Repouso->caption = cab_.repouso;
    // Blanks alone count as no isolation. Label and value go off together, so the caption does not
    // stand there without a text.
    const bool isolamento = !cab_.isolamento.trimmed().isEmpty();
    Isolamento->caption = cab_.isolamento;
    Isolamento->enabled = LabelIsolamento->enabled = isolamento;

    NomeMedico->caption = cab_.medico;
    Conselho->caption = cab_.crm + QStringLiteral("/") + cab_.ufcrm;
}

// Fills the detail band for the current row. Text, font, colour and slots are set anew for each
// row, as the same memo and twelve labels serve them all.
void TRelPrescricaoRetrato::LinhaAntesDeImprimir()
{
    db::DataSet& c = *CPS;
    Descricao->lines = QStringList{c.field(QStringLiteral("DESCRICAO")).asString()};
    const bool suspenso = c.field(QStringLiteral("SUSPENSO")).asString().trimmed() == QLatin1String("S");
    Descricao->font = report::font(QStringLiteral("Arial"), 8, suspenso ? report::StrikeOut : report::Regular);
    Descricao->color = suspenso ? QColor(Qt::red) : QColor(Qt::black);
    for (int j = 0; j < 12; ++j) {
        db::Field& f = c.field(QStringLiteral("QX%1").arg(j + 1));
        // A null slot must be cleared, or it would keep the code of the row above.
        if (f.isNull()) {
            Slots[j]->caption.clear();
            continue;
        }
        const int codigo = f.asInteger();
        Slots[j]->caption = QString::number(codigo);
        // The caption is set before this test because a repeated code still belongs in its slot;
        // the test spares only the legend line and the name lookup. With 12, 12 and 7 in one row
        // and 7 in the next, the slots show all four codes and the legend gains two lines, 12 and
        // then 7.
        if (listados_.contains(codigo))
            continue;
        listados_ << codigo;
        ListaEnfermagem->lines << QString::number(codigo) + QStringLiteral(" - ") + NomeUsuarioPrescricao(dados_, codigo);
    }
}
