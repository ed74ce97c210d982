// The wound-dressing print. The description of each lesion is composed in memory and
// handed to the rich-text area directly: nothing of the patient is written to disk.
#include "inpatient/wounds/xFicha_Curativo.h"

#include <algorithm>

#include "core/xPrograma.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "inpatient/wounds/xDescricaoLesao.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

using report::px;

// Right edge of the full-width rules, in the layout units that `px` converts. Coordinates are
// given in these units throughout, and the helpers below do the conversion.
constexpr qreal LarguraBanda = 1047;
// Shared because the picture height is set when the layout is built, zeroed after the first lesion
// and restored before the next run.
constexpr qreal AlturaFiguras = 268;

// Returns the set closed and with its parameters unset; it is opened later, when the key is known.
std::unique_ptr<db::DataSet> conjunto(const QStringList& linhas)
{
    auto ds = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    ds->sql().setLines(linhas);
    return ds;
}

// The height is fixed at 16 units, so a caller with a larger font raises it on the returned label.
report::Label* rotulo(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, const QFont& fonte,
                      Qt::Alignment alinhamento = Qt::AlignLeft)
{
    report::Label* l = b->addLabel(QRectF(px(x), px(y), px(w), px(16)), texto);
    l->font = fonte;
    l->alignment = alinhamento;
    return l;
}

// `y` is the middle of the stroke: y 105 with thickness 2 covers 104 to 106.
void linha(report::Band* b, qreal x1, qreal x2, qreal y, qreal espessura)
{
    auto* s = b->add<report::Shape>(QRectF(px(x1), px(y) - px(espessura) / 2, px(x2 - x1), px(espessura)),
                                    report::ShapeType::HorizontalLine);
    s->penWidth = px(espessura);
}

// Here `x` is the middle of the stroke, so x 656 with thickness 1 covers 655.5 to 656.5.
void vertical(report::Band* b, qreal x, qreal y1, qreal y2, qreal espessura)
{
    auto* s = b->add<report::Shape>(QRectF(px(x) - px(espessura) / 2, px(y1), px(espessura), px(y2 - y1)),
                                    report::ShapeType::VerticalLine);
    s->penWidth = px(espessura);
}

// Takes both horizontal edges first and then both vertical ones, not corner points.
void caixa(report::Band* b, qreal x1, qreal x2, qreal y1, qreal y2)
{
    auto* s = b->add<report::Shape>(QRectF(px(x1), px(y1), px(x2 - x1), px(y2 - y1)), report::ShapeType::Rectangle);
    s->penWidth = px(2);
}

// Gives an empty string for a missing, closed or empty set and for an unknown column, so the
// header can be filled even when a data module set is not available.
QString campo(db::DataSet* ds, const char* nome)
{
    if (!ds || !ds->active() || ds->isEmpty() || !ds->findField(QString::fromLatin1(nome)))
        return {};
    return ds->field(QString::fromLatin1(nome)).asString();
}

QString dataHora(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Left edges of the seven day captions; the six dividers below fall between them. Column 1 runs
// from 589 to 656 and holds its caption at 603, column 7 starts at 993 with its caption at 1003.
// Move both lists together.
constexpr qreal DiasX[] = {603, 674, 741, 809, 879, 944, 1003};
constexpr qreal DivisoesDias[] = {656, 722, 791, 859, 927, 993};

}  // namespace WS_UNIDADE
}  // namespace

// Creates the data sets first, because the bands built afterwards bind to them. Nothing is opened
// here: Prepara supplies the key and QuickRepBeforePrint opens what Prepara leaves closed.
TFicha_Curativo::TFicha_Curativo()
{
    namespace d = WS_UNIDADE;
    // The left joins keep the record printable when it has no attendance or the attendance has no
    // CONVENIO row; those columns then come back null.
    Info = d::conjunto({QStringLiteral("SELECT PELEGRUPO_INFO.CODIGOCPS, PELEGRUPO_INFO.INDICE, PELEGRUPO_INFO.DATA, "
                                       "PELEGRUPO_INFO.DATA2, PELEGRUPO_INFO.DATAUSER2, CPS1.CONVENIO, CPS1.CODIGOPAC, "
                                       "CONVENIO.A_NOME"),
                        QStringLiteral("FROM PELEGRUPO_INFO LEFT JOIN CPS1 ON CPS1.CODIGOCPS = PELEGRUPO_INFO.CODIGOCPS "
                                       "LEFT JOIN CONVENIO ON CONVENIO.CONVENIO = CPS1.CONVENIO"),
                        QStringLiteral("WHERE PELEGRUPO_INFO.INDICE = :INDICE")});
    // Oldest lesion first, the reverse of the list CriaLesoesCurativo gives the screen. The first
    // row matters here, as it is the one printed beside the pictures.
    PL = d::conjunto({QStringLiteral("SELECT * FROM PELEGRUPO"), QStringLiteral("WHERE PELE = :INDICE"),
                      QStringLiteral("ORDER BY INDICE")});
    DataSource1 = std::make_unique<db::DataSource>(PL.get());
    // The lines in the order the rebuild wrote them.
    Itens = d::conjunto({QStringLiteral("SELECT * FROM PELE_ITEM"),
                         QStringLiteral("WHERE PELE = :PELE AND PARTE = :PARTEDOCORPO"), QStringLiteral("ORDER BY INDICE")});
    // PELE and PARTEDOCORPO are columns of the lesion row, so the items follow the lesion being
    // printed.
    Itens->setMasterSource(DataSource1.get());

    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {10, 9, 10, 10};
    headerOnFirstPage = true;
    footerOnLastPage = true;
    printIfEmpty = true;
    setDataSet(PL.get());
    montaCabecalho();
    montaLesao();
    montaFim();
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
}

// The members are destroyed before the base report, so the report lets go of PL while it still
// exists, and Itens is unhooked from DataSource1 for the same reason.
TFicha_Curativo::~TFicha_Curativo()
{
    setDataSet(nullptr);
    Itens->setMasterSource(nullptr);
}

// Lays out fixed texts and empty labels. Most empty labels are named so that QuickRepBeforePrint
// can find them; renaming one here without changing it there leaves it blank with no error.
void TFicha_Curativo::montaCabecalho()
{
    namespace d = WS_UNIDADE;
    using report::px;
    const QFont courier8 = report::font(QStringLiteral("Courier New"), 8);
    const QFont arial9 = report::font(QStringLiteral("Arial"), 9);
    const QFont arial9b = report::font(QStringLiteral("Arial"), 9, report::Bold);
    const QFont arial11b = report::font(QStringLiteral("Arial"), 11, report::Bold);

    Titulo = addBand(report::BandType::PageHeader, px(126));
    Titulo->name = QStringLiteral("Titulo");
    Logo = Titulo->add<report::Picture>(QRectF(px(1), px(2), px(105), px(102)));
    Logo->name = QStringLiteral("Logo");
    Logo->stretch = true;
    auto* razao = d::rotulo(Titulo, 111, 2, 521, {}, report::font(QStringLiteral("Arial"), 12, report::Bold | report::Italic));
    razao->name = QStringLiteral("RAZAOSOCIAL");
    const struct {
        const char* rotulo;
        const char* coluna;
        qreal y;
    } endereco[] = {{"Endereço:", "ENDERECO", 28}, {"Cidade..:", "CIDADE", 45}, {"Site...:", "HTML1", 62}};
    // Each pass places a fixed caption and, beside it, an empty label carrying the company
    // column's name.
    for (const auto& e : endereco) {
        d::rotulo(Titulo, 110, e.y, 64, QString::fromUtf8(e.rotulo), courier8);
        d::rotulo(Titulo, 175, e.y, 620, {}, courier8)->name = QString::fromLatin1(e.coluna);
    }
    d::rotulo(Titulo, 841, 6, 60, QStringLiteral("Número:"), courier8);
    d::rotulo(Titulo, 900, 4, 146, {}, arial11b, Qt::AlignHCenter)->name = QStringLiteral("INDICE");
    d::rotulo(Titulo, 841, 27, 60, QStringLiteral("CPS..:"), courier8);
    d::rotulo(Titulo, 900, 25, 146, {}, arial11b, Qt::AlignHCenter)->name = QStringLiteral("CODIGOCPS");
    d::rotulo(Titulo, 841, 45, 40, QStringLiteral("CNPJ:"), courier8);
    d::rotulo(Titulo, 882, 45, 164, {}, courier8)->name = QStringLiteral("CNPJ");
    d::rotulo(Titulo, 841, 61, 55, QStringLiteral("Telefone:"), courier8);
    d::rotulo(Titulo, 897, 61, 149, {}, courier8)->name = QStringLiteral("TELEFONE");
    d::linha(Titulo, 107, d::LarguraBanda, 77, 1);
    // The 14-point title needs more than the default label height, hence the 20 units set on it.
    d::rotulo(Titulo, 159, 83, 300, QStringLiteral("Tratamento da Lesão de Pele"),
              report::font(QStringLiteral("Arial"), 14, report::Bold | report::Italic))
        ->geometry.setHeight(px(20));
    d::rotulo(Titulo, 462, 83, 120, QStringLiteral("Início do Tratamento:"), arial9);
    w_Data = d::rotulo(Titulo, 584, 83, 122, {}, arial9b);
    w_Data->name = QStringLiteral("DATA");
    d::rotulo(Titulo, 709, 83, 178, QStringLiteral("Última Alteração do Tratamento"), arial9);
    w_Data2 = d::rotulo(Titulo, 889, 83, 158, {}, arial9b);
    w_Data2->name = QStringLiteral("DATA2");
    d::linha(Titulo, 0, d::LarguraBanda, 105, 2);
    d::rotulo(Titulo, 0, 108, 67, QStringLiteral("Paciente:"), arial9b, Qt::AlignRight);
    d::rotulo(Titulo, 70, 108, 56, {}, arial9)->name = QStringLiteral("CODIGOPAC");
    w_Paciente = d::rotulo(Titulo, 128, 108, 394, {}, arial9b);
    w_Paciente->name = QStringLiteral("A_NOME");

    QRBand1 = addBand(report::BandType::Title, px(42));
    QRBand1->name = QStringLiteral("QRBand1");
    d::caixa(QRBand1, 0, 589, 0, 40);
    const QFont arial10 = report::font(QStringLiteral("Arial"), 10);
    const QFont arial10b = report::font(QStringLiteral("Arial"), 10, report::Bold);
    d::rotulo(QRBand1, 4, 2, 64, QStringLiteral("Ala:"), arial10b);
    w_Ala = d::rotulo(QRBand1, 70, 2, 209, {}, arial10);
    w_Ala->name = QStringLiteral("w_Ala");
    d::rotulo(QRBand1, 284, 2, 38, QStringLiteral("Leito:"), arial10b);
    w_Leito = d::rotulo(QRBand1, 324, 2, 256, {}, arial10);
    w_Leito->name = QStringLiteral("w_Leito");
    d::rotulo(QRBand1, 4, 20, 64, QStringLiteral("Convênio:"), arial10b);
    // This label is named CONVENIO but receives the A_NOME column of the Info query.
    d::rotulo(QRBand1, 70, 20, 178, {}, arial10)->name = QStringLiteral("CONVENIO");
    d::rotulo(QRBand1, 345, 20, 34, QStringLiteral("Nasc:"), arial9b);
    w_Nasc = d::rotulo(QRBand1, 381, 20, 90, {}, arial9);
    w_Nasc->name = QStringLiteral("NASC");
    d::rotulo(QRBand1, 480, 20, 38, QStringLiteral("Idade:"), arial9b);
    w_Idade = d::rotulo(QRBand1, 520, 20, 68, {}, arial9);
    w_Idade->name = QStringLiteral("w_Idade");
}

// Builds what repeats for each lesion: the detail band with the description, its child band with
// the prescription heading and day captions, and the sub-detail with one ruled row per item.
void TFicha_Curativo::montaLesao()
{
    namespace d = WS_UNIDADE;
    using report::px;
    const QFont courier10 = report::font(QStringLiteral("Courier New"), 10);

    BandaDetalhe = addBand(report::BandType::Detail, px(200));
    BandaDetalhe->name = QStringLiteral("BandaDetalhe");
    w_ParteCorpo = d::rotulo(BandaDetalhe, 3, 0, 583, {}, report::font(QStringLiteral("Courier New"), 11, report::Bold));
    w_ParteCorpo->name = QStringLiteral("w_ParteCorpo");
    // Starts at 18, just under the 16-unit caption. The height given here is provisional, as
    // BandaDetalheBeforePrint sets it for each lesion.
    TextoPrincipal = BandaDetalhe->add<report::RichText>(QRectF(px(2), px(18), px(580), px(17)));
    TextoPrincipal->name = QStringLiteral("TextoPrincipal");
    TextoPrincipal->font = courier10;
    TextoPrincipal->autoStretch = true;
    // The pictures begin above the band's top and end at 196 and 197, within the 200 units the
    // first lesion's band is given. Changing their height or offset means checking that band
    // height too.
    QRImage1 = BandaDetalhe->add<report::Picture>(QRectF(px(588), px(-72), px(233), px(d::AlturaFiguras)));
    QRImage1->name = QStringLiteral("QRImage1");
    QRImage1->stretch = true;
    QRImage2 = BandaDetalhe->add<report::Picture>(QRectF(px(822), px(-71), px(222), px(d::AlturaFiguras)));
    QRImage2->name = QStringLiteral("QRImage2");
    QRImage2->stretch = true;
    BandaDetalhe->beforePrint = [this](report::Band&, bool&) { BandaDetalheBeforePrint(); };
    BandaDetalhe->afterPrint = [this](report::Band&, bool) { BandaDetalheAfterPrint(); };

    ChildBand1 = BandaDetalhe->addChild(px(44));
    ChildBand1->name = QStringLiteral("ChildBand1");
    d::linha(ChildBand1, 0, d::LarguraBanda, 1, 2);
    d::rotulo(ChildBand1, 3, 4, 200, QStringLiteral("PRESCRIÇÃO"), report::font(QStringLiteral("Courier New"), 10, report::Bold));
    d::caixa(ChildBand1, 589, 1046, 0, 44);
    auto* aprazamento = d::rotulo(ChildBand1, 589, 2, 457, QStringLiteral("APRAZAMENTO"),
                                  report::font(QStringLiteral("Arial"), 12, report::Bold), Qt::AlignHCenter);
    aprazamento->geometry.setHeight(px(19));
    d::linha(ChildBand1, 0, d::LarguraBanda, 23, 2);
    const QFont dias = report::font(QStringLiteral("Arial"), 10, report::Bold | report::Italic);
    int dia = 1;
    for (const qreal x : d::DiasX)
        d::rotulo(ChildBand1, x, 26, 46, QStringLiteral("DIA %1").arg(dia++), dias);
    // Starts at 23, under the heading's rule, so the APRAZAMENTO title spans all seven columns
    // undivided.
    for (const qreal x : d::DivisoesDias)
        d::vertical(ChildBand1, x, 23, 44, 1);

    QRSubDetail1 = addSubDetail(px(22));
    QRSubDetail1->name = QStringLiteral("QRSubDetail1");
    QRSubDetail1->setDataSet(Itens.get());
    // A lesion without items still gets one empty ruled row.
    QRSubDetail1->printIfEmpty = true;
    d::linha(QRSubDetail1, 0, d::LarguraBanda, 1, 2);
    w_Texto = QRSubDetail1->add<report::DataText>(QRectF(px(2), px(2), px(580), px(17)), Itens.get(), QStringLiteral("TEXTO"));
    w_Texto->name = QStringLiteral("w_Texto");
    w_Texto->font = courier10;
    w_Texto->wordWrap = true;
    w_Texto->autoStretch = true;
    // One control prints all the rows, so the font is set both ways; otherwise bold would stay on
    // after a heading. The match is exact, and `courier10` is captured by value because the local
    // is gone by then.
    w_Texto->onPrint = [this, courier10](report::TextControl& c, QString& texto) {
        const bool destaque = texto == QStringLiteral("PRESCRIÇÃO") || texto == QStringLiteral("OUTRAS CONDUTAS");
        c.font = destaque ? report::font(QStringLiteral("Courier New"), 10, report::Bold) : courier10;
    };
    // The left border at 588 followed by the values of DivisoesDias, repeated by hand. They must
    // stay in step for the rules to continue those under the day captions.
    for (const qreal x : {588.0, 656.0, 722.0, 791.0, 859.0, 927.0, 993.0})
        d::vertical(QRSubDetail1, x, 0, 22, 2);
    d::linha(QRSubDetail1, 0, d::LarguraBanda, 20, 1);
}

// Builds the closing signature band and the page footer. The professional's name is left empty
// here and filled by rodapeBeforePrint.
void TFicha_Curativo::montaFim()
{
    namespace d = WS_UNIDADE;
    using report::px;
    QRBand3 = addBand(report::BandType::Summary, px(53));
    QRBand3->name = QStringLiteral("QRBand3");
    QRBand3->alignToBottom = true;
    d::linha(QRBand3, 0, d::LarguraBanda, 1, 2);
    d::linha(QRBand3, 321, 704, 30, 1);
    d::rotulo(QRBand3, 385, 33, 320, QStringLiteral("ENFERMEIRO/ COREN (Assinatura e carimbo)"),
              report::font(QStringLiteral("Arial"), 10));
    d::linha(QRBand3, 0, d::LarguraBanda, 52, 2);

    rodape = addBand(report::BandType::PageFooter, px(31));
    rodape->name = QStringLiteral("rodape");
    const QFont arial9 = report::font(QStringLiteral("Arial"), 9);
    d::rotulo(rodape, 0, 0, 600, NomeSistema + QStringLiteral(" - versão ") + VersaoSistema, arial9)->name =
        QStringLiteral("Credito");
    auto* pagina = rodape->add<report::SystemData>(QRectF(px(925), 0, px(122), px(16)), report::SystemKind::PageNumber,
                                                   QStringLiteral("Página: "));
    pagina->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    pagina->alignment = Qt::AlignRight;
    d::rotulo(rodape, 0, 14, 74, QStringLiteral("Profissional:"), arial9);
    w_Rodape6 = d::rotulo(rodape, 75, 14, 380, {}, arial9);
    w_Rodape6->name = QStringLiteral("w_Rodape6");
    auto* data = rodape->add<report::SystemData>(QRectF(px(463), px(14), px(100), px(16)), report::SystemKind::Date,
                                                 QStringLiteral("Data: "));
    data->font = arial9;
    auto* hora = rodape->add<report::SystemData>(QRectF(px(566), px(14), px(100), px(16)), report::SystemKind::Time,
                                                 QStringLiteral("Horário: "));
    hora->font = arial9;
    d::rotulo(rodape, 847, 14, 200, QStringLiteral("Ficha_Curativo"), report::font(QStringLiteral("Arial"), 8), Qt::AlignRight);
    rodape->beforePrint = [this](report::Band&, bool&) { rodapeBeforePrint(); };
}

// Must run before printing. It opens the lesion rows at once but only sets the key on Info, which
// QuickRepBeforePrint opens.
void TFicha_Curativo::Prepara(int indice, const QString& ala, const QString& leito, const QImage& frente,
                              const QImage& costas)
{
    QRImage1->image = frente;
    QRImage2->image = costas;
    // Closed first so that the new key takes effect on opening, which lets the same report be
    // prepared again for another record.
    PL->close();
    PL->param(QStringLiteral("INDICE")).setValue(indice);
    PL->open();
    w_Ala->caption = ala;
    w_Leito->caption = leito;
    Info->close();
    Info->param(QStringLiteral("INDICE")).setValue(indice);
}

// Fills the header and puts the layout back to its starting state at the beginning of each run, so
// a repeated run does not inherit what the last one left.
void TFicha_Curativo::QuickRepBeforePrint()
{
    namespace d = WS_UNIDADE;
    using report::px;
    // Reopening makes each run read the record afresh; the key set by Prepara stays on the
    // parameter.
    Info->close();
    Itens->close();
    Info->open();
    // The attendance keeps the patient's code as a floating-point column.
    const QString codigopac = Info->isEmpty() || Info->field(QStringLiteral("CODIGOPAC")).isNull()
                                  ? QString()
                                  : QString::number(qRound64(Info->field(QStringLiteral("CODIGOPAC")).asFloat()));
    // Comes before the name and birth date are read from Dados->Paciente below. The code is empty
    // when the record has no attendance or the attendance no patient.
    Dados->FixaPaciente(codigopac);
    Itens->open();
    Texto.clear();

    // Searches the page header first, then the title band. A name that matches no label in either
    // is passed over, since a failed dynamic_cast gives null.
    auto texto = [this](const char* nome, const QString& valor) {
        if (auto* c = dynamic_cast<report::Label*>(Titulo->control(QString::fromLatin1(nome))))
            c->caption = valor;
        else if (auto* q = dynamic_cast<report::Label*>(QRBand1->control(QString::fromLatin1(nome))))
            q->caption = valor;
    };
    for (const char* coluna : {"RAZAOSOCIAL", "ENDERECO", "CIDADE", "HTML1", "CNPJ", "TELEFONE"})
        texto(coluna, d::campo(Dados->Empresas, coluna));
    // Cleared first so that a company without a logo does not show the one loaded for an earlier
    // run.
    Logo->clear();
    if (Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty() &&
        Dados->Empresas->findField(QStringLiteral("LOGO")))
        Logo->loadFromData(Dados->Empresas->field(QStringLiteral("LOGO")).asBytes());
    texto("INDICE", d::campo(Info.get(), "INDICE"));
    texto("CODIGOCPS", d::campo(Info.get(), "CODIGOCPS"));
    texto("CODIGOPAC", codigopac);
    texto("CONVENIO", d::campo(Info.get(), "A_NOME"));
    // Kept beyond its caption because the age below is worked out from this date, the start of
    // treatment, and not from the day of printing.
    const QVariant inicio = Info->isEmpty() ? QVariant() : Info->field(QStringLiteral("DATA")).value();
    w_Data->caption = d::dataHora(inicio);
    // The last change is the screen's edit stamp until something writes DATA2.
    QVariant alteracao = Info->isEmpty() ? QVariant() : Info->field(QStringLiteral("DATA2")).value();
    if (alteracao.isNull() && !Info->isEmpty())
        alteracao = Info->field(QStringLiteral("DATAUSER2")).value();
    w_Data2->caption = d::dataHora(alteracao);

    w_Paciente->caption = d::campo(Dados->Paciente, "A_NOME");
    // Stays invalid when there is no patient row or no birth date, and the caption is then empty.
    QDate nascimento;
    if (Dados->Paciente && Dados->Paciente->active() && !Dados->Paciente->isEmpty() &&
        !Dados->Paciente->field(QStringLiteral("NASC")).isNull())
        nascimento = Dados->Paciente->field(QStringLiteral("NASC")).value().toDate();
    w_Nasc->caption = nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    w_Idade->caption = IdadeImpressao(inicio.toDate(), nascimento);

    // Undoes BandaDetalheAfterPrint. Without this a second run of the same report would come out
    // with no pictures.
    QRImage1->geometry.setHeight(px(d::AlturaFiguras));
    QRImage2->geometry.setHeight(px(d::AlturaFiguras));
    QRImage1->enabled = QRImage2->enabled = true;
    BandaDetalhe->height = px(200);
    // Restarts the count so that the first lesion of this run is again given the tall band.
    lesoesImpressas_ = 0;
}

// Runs for each lesion with PL on its row. The same lines are composed twice: into Texto, which is
// only counted, and into the control that prints.
void TFicha_Curativo::BandaDetalheBeforePrint()
{
    using report::px;
    Texto.clear();
    w_ParteCorpo->caption = LegendaParteCorpo(PL->field(QStringLiteral("PARTEDOCORPO")).asInteger());
    db::DataSet* pl = PL.get();
    // Null columns are handed over as empty strings, which DescricaoLesao treats as not filled in.
    // The raw pointer is used only while this call lasts.
    const QList<LinhaDescricao> linhas = DescricaoLesao([pl](const QString& coluna) {
        const db::Field& f = pl->field(coluna);
        return f.isNull() ? QString() : f.asString();
    });
    ComporDescricao(Texto, linhas);
    ComporDescricao(TextoPrincipal->document(), linhas);
    // The post-increment compares the old count, so this is true for the first lesion and false
    // from the second on.
    const bool primeira = lesoesImpressas_++ == 0;
    // The first lesion keeps 200 units to make room for the pictures whatever its text length.
    // Later ones get 17 per paragraph, so 12 paragraphs give 204. Paragraphs are counted, not
    // wrapped lines; autoStretch is there for text that needs more.
    BandaDetalhe->height = primeira ? px(200) : px(17) * qreal(Texto.blockCount());
    // The text takes the band's room below the caption; only a longer text grows the band.
    TextoPrincipal->geometry.setHeight(std::max(px(17), BandaDetalhe->height - px(18)));
}

void TFicha_Curativo::BandaDetalheAfterPrint()
{
    // The pictures stand beside the first lesion only.
    QRImage1->geometry.setHeight(0);
    // The height is zeroed as well as the picture disabled, and QuickRepBeforePrint restores both.
    QRImage2->geometry.setHeight(0);
    QRImage1->enabled = QRImage2->enabled = false;
}

void TFicha_Curativo::rodapeBeforePrint()
{
    // The short name is preferred, and a blank one falls back to A_NOME. With no row in
    // Dados->Vendedor both reads are empty and so is the caption.
    const QString apelido = WS_UNIDADE::campo(Dados->Vendedor, "APELIDO");
    w_Rodape6->caption = apelido.trimmed().isEmpty() ? WS_UNIDADE::campo(Dados->Vendedor, "A_NOME") : apelido;
}
