/*
 * Builds the portrait list of surgeries by room and day, with the materials booked under each
 * surgery. Cirurgias drives the report and Opme is a dependent query: the detail band's
 * beforePrint rebinds it for the current surgery, and the Materiais band then prints its rows.
 * DefineCondicao must run before printing, because the report's beforePrint opens Cirurgias with
 * the condition it left. The constructor lays everything out once, so the same object can print
 * again with another condition.
 */
#include "reception/reports/xListaCirurgiaSalas.h"

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "reception/marcacaocirurgica.h"
#include "reception/reports/xCirurgiasSalasComum.h"
#include "reception/xFichasMarcacaoBlocos.h"

namespace {
namespace WS_UNIDADE {

// Usable width in millimetres; the last column, "Fim", starts at 177 and is 13 wide, which ends
// exactly at 190.
constexpr qreal kLargura = 190;
}  // namespace WS_UNIDADE
}  // namespace

TListaCirurgiaSalas::TListaCirurgiaSalas()
{
    namespace u = WS_UNIDADE;
    title = QStringLiteral("ListaCirurgiaSalas");
    PaginaCirurgias(*this, false);
    Cirurgias.reset(CriaCirurgiasSalas(*Dados, "Cirurgias"));
    // The materials of one surgery, latest date first, with the higher INDICE first on equal
    // dates. :NUMERO is bound again for each row of the detail band.
    Opme.reset(DataSetFatura(*Dados, nullptr, "Opme",
                             {QStringLiteral("SELECT DESCRICAO, QTDE, CODIGOMM, DATA1 FROM MARCACIROPME"),
                              QStringLiteral("WHERE MARCACAO = :NUMERO ORDER BY DATA1 DESC, INDICE DESC")}));
    setDataSet(Cirurgias.get());
    db::DataSet* c = Cirurgias.get();

    const CabecalhoCirurgias cab = CriaCabecalhoCirurgias(*this, u::kLargura, QStringLiteral("Listagem de Cirurgias por Sala"), false);
    w_DataInicial = cab.w_DataInicial;
    w_DataFinal = cab.w_DataFinal;

    Titulos = addBand(report::BandType::ColumnHeader, 5);
    // Each pair of position and width is repeated by the matching field of the detail band, so
    // moving a column means changing both.
    TitulosCirurgias(*Titulos, {{0, 8, "Ord"},          {8, 22, "Redoda"},  {30, 10, "Hora"}, {40, 22, "Convênio"},
                   {62, 46, "Nome do Paciente"}, {108, 12, "Pront."}, {120, 22, "OPME"}, {142, 12, "CPS"},
                   {154, 10, "Status"},    {164, 13, "Inicio"}, {177, 13, "Fim"}});

    GruposSalaEDiaCirurgias(*this, c);

    report::Band* d = addBand(report::BandType::Detail, 30);
    // Shorthand for a field of the surgery row; it refers to locals by reference and is for use
    // inside the constructor only.
    const auto dado = [&](qreal x, qreal y, qreal w, const char* campo, const QString& mascara = {}) {
        return d->add<report::DataText>(QRectF(x, y, w, 4), c, QString::fromLatin1(campo), mascara);
    };
    w_Ordem = d->addLabel(QRectF(0, 0, 8, 4), QString());
    dado(8, 0, 22, "NOMEMEDICO");
    dado(30, 0, 10, "HORA", QStringLiteral("hh:nn"));
    dado(40, 0, 22, "NOMECONVENIO");
    dado(62, 0, 46, "PACIENTE");
    dado(108, 0, 12, "CODIGOPAC");
    dado(120, 0, 22, "OPE");
    w_Atendimento = d->addLabel(QRectF(142, 0, 12, 4), QString());
    dado(154, 0, 10, "FEITO");
    dado(164, 0, 13, "HORA1", QStringLiteral("hh:nn"));
    dado(177, 0, 13, "HORA2", QStringLiteral("hh:nn"));
    RotuloCirurgias(*d, 8, 5, 10, "Obs :");
    dado(18, 5, 120, "OBSERVACAO");
    RotuloCirurgias(*d, 140, 5, 12, "Idade:");
    w_Idade = d->addLabel(QRectF(152, 5, 38, 4), QString());
    // Captions count from 1 but the columns from 0: for i = 1 the line at y = 14 is headed
    // "Proced. 2 :" and shows CODAMB1 and NOMEPROC1.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 10 + i * 4;
        RotuloCirurgias(*d, 8, y, 18, qPrintable(QStringLiteral("Proced. %1 :").arg(i + 1)));
        dado(26, y, 20, qPrintable(QStringLiteral("CODAMB%1").arg(i)));
        dado(46, y, 144, qPrintable(QStringLiteral("NOMEPROC%1").arg(i)));
    }
    RotuloCirurgias(*d, 8, 22, 12, "Anest.:");
    dado(20, 22, 60, "ANESTESIA");
    RotuloCirurgias(*d, 82, 22, 18, "Anotações:");
    w_Anotacoes = d->addLabel(QRectF(100, 22, 90, 4), QString());
    // Wrapping and stretching work together so that long notes can take more than the one line
    // reserved.
    w_Anotacoes->wordWrap = true;
    w_Anotacoes->autoStretch = true;
    d->beforePrint = [this](report::Band&, bool&) {
        db::DataSet& s = *Cirurgias;
        // The number is the row's position in the whole query, so it does not restart with a new
        // room or day.
        w_Ordem->caption = QString::number(s.recNo());
        const int codigopac = s.field(QStringLiteral("CODIGOPAC")).asInteger();
        const QDate dia = s.field(QStringLiteral("DATA")).asDate();
        // A patient without a matching attendance shows 0 here.
        w_Atendimento->caption = QString::number(AtendimentoCirurgiaRetrato(codigopac, dia));
        QDate nasc;
        // Without a patient code the birth date stays null, instead of being read from the patient
        // that an earlier row left fixed in Dados.
        if (codigopac > 0) {
            Dados->FixaPaciente(QString::number(codigopac));
            nasc = Dados->Paciente->field(QStringLiteral("NASC")).asDate();
        }
        // The age is counted to the day of printing, not to the day of the surgery.
        w_Idade->caption = IdadeExtenso(QDate::currentDate(), nasc);
        const QString notas = s.field(QStringLiteral("ANOTACOES")).asString();
        w_Anotacoes->caption = notas.trimmed().isEmpty() ? QStringLiteral(" ") : notas;
        // Opme is closed, bound to this surgery's NUMERO and reopened here, before the band below
        // prints. Without this step the materials of the previous surgery would appear under this
        // one.
        Opme->close();
        Opme->param(QStringLiteral("NUMERO")).setValue(s.field(QStringLiteral("NUMERO")).value());
        Opme->open();
    };

    // Repeats for the rows of Opme under each surgery; with printIfEmpty off, a surgery without
    // materials leaves no empty line.
    Materiais = addSubDetail(5);
    Materiais->setDataSet(Opme.get());
    Materiais->printIfEmpty = false;
    RotuloCirurgias(*Materiais, 12, 0.5, 14, "MatMed:");
    Materiais->add<report::DataText>(QRectF(26, 0.5, 90, 4), Opme.get(), QStringLiteral("DESCRICAO"));
    RotuloCirurgias(*Materiais, 118, 0.5, 10, "Qtde:");
    Materiais->add<report::DataText>(QRectF(128, 0.5, 14, 4), Opme.get(), QStringLiteral("QTDE"));
    Materiais->add<report::DataText>(QRectF(144, 0.5, 20, 4), Opme.get(), QStringLiteral("CODIGOMM"));

    report::Band* resumo = addBand(report::BandType::Summary, 10);
    RotuloCirurgias(*resumo, 0, 1, 34, "Status da Marcação:");
    resumo->addLabel(QRectF(0, 5, u::kLargura, 4),
                     QStringLiteral("0-Marcado   1-Realizadas   2-Suspensas   3-Obitos  4-Não Programadas -NP   "
                                    "5-Realizadas - NP   6-Suspensas - NP   7-Obitos - NP"))
        ->font = report::font(QStringLiteral("Arial"), 7);

    Rodape = CriaRodapeCirurgias(*this, u::kLargura, QStringLiteral("ListaCirurgiaSalas"), true);

    beforePrint = [this](report::Report&, bool&) {
        // The colour is looked up for each print, so the kept report follows a change of company
        // or of its colour.
        const QColor cor = CorListaCirurgias();
        Titulos->color = Rodape->color = cor;
        // Closing first forces a fresh query, which picks up the latest condition and the
        // surgeries changed since the last print.
        Cirurgias->close();
        Cirurgias->open();
    };
    afterPrint = [this](report::Report&) {
        // Opme is still open here with the materials of the last surgery printed, so both queries
        // have to be closed.
        Opme->close();
        Cirurgias->close();
    };
}

// Placed where db::DataSet is a complete type, as the two unique_ptr members need for deletion.
TListaCirurgiaSalas::~TListaCirurgiaSalas() = default;

// Only prepares the query; the rows are fetched when the report starts printing.
void TListaCirurgiaSalas::DefineCondicao(const ImpressaoCirurgias& p)
{
    DefineCondicaoCirurgias(*Cirurgias, p);
}
