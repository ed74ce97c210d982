/*
 * Builds and renders the report of admissions whose stay touches a period, with days of stay, bed
 * moves and closing totals. The constructor prepares queries, bands and callbacks; Prepara sets
 * the period, opens CPS1 and renders. During the render contaInternamento handles a stay and opens
 * its moves in Inter4, contaMovimento handles a move, fechaInternamento turns the stay's flags
 * into counts and montaSumario writes the totals. These steps share the counters, which the
 * report's beforePrint resets, so the results depend on that order.
 */
#include "inpatient/beds/xListaInternamentoSintese.h"

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Units.h"
#include "platform/util/Currency.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

namespace {
namespace WS_UNIDADE {

std::unique_ptr<db::DataSet> consulta(const QStringList& linhas)
{
    auto ds = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    ds->sql().setLines(linhas);
    return ds;
}

QDate data(db::DataSet& ds, const char* campo)
{
    return ds.field(QString::fromLatin1(campo)).asDateTime().date();
}

}  // namespace WS_UNIDADE
}  // namespace

int TListaInternamentoSintese::PermanenciaRecortada(const QDate& S, const QDate& E, const QDate& A, const QDate& B,
                                                    const QDate& hoje)
{
    // The stay from A to B is cut to the period from S to E, and both end days count. For 1 to 31
    // March, a stay from 20 February to 5 March gives 5, and one from 10 to 12 March gives 3. A
    // missing A starts the count at S.
    const QDate inicio = A.isValid() && A > S ? A : S;
    QDate fim = E;
    // An exit after E leaves the end at E. A stay with no exit runs to E, or to hoje if the period
    // reaches beyond it: with E on 31 March and hoje on 15 March, the count stops on the 15th.
    if (B.isValid() && B <= E)
        fim = B;
    else if (!B.isValid() && E > hoje)
        fim = hoje;
    return int(inicio.daysTo(fim)) + 1;
}

QString TListaInternamentoSintese::MediaPermanencia(int dias, int internamentos)
{
    // Avoids a division by zero when there are no stays; the answer is then a bare "0" without
    // decimals.
    if (internamentos <= 0)
        return QStringLiteral("0");
    // Works in whole hundredths and rounds ties to the even digit: 7 days over 3 stays is 233,
    // printed "2,33"; 1 day over 8 stays is 12.5, rounded to 12 and printed "0,12".
    const int64_t centesimos = util::divideHalfEven(util::Int128(dias) * 100, internamentos);
    return QString::number(centesimos / 100) + QLatin1Char(',')
           + QString::number(std::abs(centesimos % 100)).rightJustified(2, QLatin1Char('0'));
}

QString TListaInternamentoSintese::SaidaPor(const QString& motivo)
{
    static const char* const nomes[] = {"Alta", "Obito", "Transferência", "Evasão", "Suspensas", "A pedido", "Internação"};
    bool ok = false;
    const int m = motivo.trimmed().toInt(&ok);
    // Codes count from 1 and the table from 0, so "3" reads nomes[2], "Transferência". Text that
    // is no number, or a number outside 1 to 7, gives an empty string.
    return ok && m >= 1 && m <= 7 ? QString::fromUtf8(nomes[m - 1]) : QString();
}

TListaInternamentoSintese::TListaInternamentoSintese()
{
    using report::px;
    using WS_UNIDADE::consulta;
    // The three date conditions admit a stay that began in the period, began earlier and is still
    // open, or began earlier and ended on or after the first day. The casts to DATE keep the hour
    // from cutting off admissions on the last day. A stay without a matching plan, doctor or
    // patient drops out through the inner joins, while one without a matching user is kept.
    CPS1 = consulta({
        QStringLiteral("SELECT DISTINCT C.CONVENIO, C.A_DATAFAT, C.A_HORA, C.MATRICULA, C.A_TIPO, C.CODIGO, C.DATASAIDA, "
                       "C.A_CID, C.CODIGOPAC, C.CODIGOCPS, C.MEDRESP, C.TIPOATEND1, CONVENIO.A_NOME AS NOMECONVENIO, "
                       "MEDICOS.A_NOME AS NOMEMEDICO, USUARIOS.A_NOME AS NOMEUSUARIO, PACIENTE.A_NOME AS NOMEPACIENTE, "
                       "C.A_LEITO, C.AUTORIZA, C.HORASAIDA, C.MOTIVO, PACIENTE.NASC, C.CODIGOPLA"),
        QStringLiteral("FROM CPS1 C JOIN CONVENIO ON (CONVENIO.CONVENIO = C.CONVENIO)"),
        QStringLiteral("JOIN MEDICOS ON (MEDICOS.A_MEDICOS = C.MEDRESP) JOIN PACIENTE ON (PACIENTE.CODIGOPAC = C.CODIGOPAC)"),
        QStringLiteral("LEFT JOIN USUARIOS ON (USUARIOS.CODIGO = C.CODIGO)"),
        QStringLiteral("WHERE C.CODIGOPLA IN (3, 7) AND ((CAST(C.A_DATAFAT AS DATE) BETWEEN :DATAINICIAL AND :DATAFINAL) "
                       "OR (CAST(C.A_DATAFAT AS DATE) < :DATAINICIAL AND C.DATASAIDA IS NULL) "
                       "OR (CAST(C.A_DATAFAT AS DATE) < :DATAINICIAL AND CAST(C.DATASAIDA AS DATE) >= :DATAINICIAL))"),
        QStringLiteral("ORDER BY C.A_DATAFAT, C.A_HORA"),
    });
    CPS1->addField(QStringLiteral("IDADE"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    CPS1->onCalcFields = [](db::DataSet& d) {
        // Age on the day of admission. Without a valid birth date it is 0, which fechaInternamento
        // then counts as a child.
        const QDate nasc = WS_UNIDADE::data(d, "NASC");
        d.field(QStringLiteral("IDADE")).setValue(
            nasc.isValid() ? IdadeAnos(WS_UNIDADE::data(d, "A_DATAFAT"), nasc) : 0);
    };
    // The same period test, applied to the moves of one stay, newest first. A move without a
    // professional is kept by the LEFT JOIN, but its ward and bed must exist.
    Inter4 = consulta({
        QStringLiteral("SELECT I.INTER4NO, CAST(I.DATA AS DATE) AS DATA, CAST(I.HORA AS TIME) AS HORA, "
                       "CAST(I.DATAFIM AS DATE) AS DATAFIM, CAST(I.HORAFIM AS TIME) AS HORAFIM, I.LEITO, "
                       "ALAS.A_NOME, LEITOS.A_NOME AS NOMELEITO, LEITOS.A_TIPO, MEDICOS.A_NOME AS NOMEMEDICO"),
        QStringLiteral("FROM INTER4 I JOIN ALAS ON (ALAS.A_ALA = I.A_ALA) JOIN LEITOS ON (LEITOS.LEITO = I.LEITO)"),
        QStringLiteral("LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = I.A_MEDICOS)"),
        QStringLiteral("WHERE I.CODIGOINT = :CODIGOCPS AND ((CAST(I.DATA AS DATE) BETWEEN :DATAINICIAL AND :DATAFINAL) "
                       "OR (CAST(I.DATA AS DATE) < :DATAINICIAL AND I.DATAFIM IS NULL) "
                       "OR (CAST(I.DATA AS DATE) < :DATAINICIAL AND CAST(I.DATAFIM AS DATE) >= :DATAINICIAL))"),
        QStringLiteral("ORDER BY I.DATA DESC, I.HORA DESC"),
    });
    Inter4->addField(QStringLiteral("PERMANENCIA"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    Inter4->onCalcFields = [this](db::DataSet& d) {
        using WS_UNIDADE::data;
        d.field(QStringLiteral("PERMANENCIA")).setValue(PermanenciaRecortada(data1, data2, data(d, "DATA"), data(d, "DATAFIM")));
    };
    AlaLeito = consulta({QStringLiteral("SELECT FIRST 1 ALAS.A_NOME || ' ' || LEITOS.A_NOME AS ALALEITO FROM LEITOS "
                                        "LEFT JOIN ALAS ON (ALAS.A_ALA = LEITOS.A_GRUPO) WHERE LEITOS.LEITO = :A_LEITO")});

    Relatorio.title = QStringLiteral("Listagem de Internamentos (Permanência)");
    Relatorio.page.setPaper(report::Paper::A4);
    Relatorio.page.orientation = report::Orientation::Landscape;
    Relatorio.previewMinimizeButton = false;
    Relatorio.setDataSet(CPS1.get());
    CabecalhoImpressoProfissional(Relatorio, QStringLiteral("Listagem de Internamentos (Permanência)"));
    report::Band* titulos = Relatorio.addBand(report::BandType::ColumnHeader, px(34));
    w_Periodo = titulos->addLabel(QRectF(0, 0, px(400), px(16)), {});
    // The positions here and in campos below are separate lists and must agree, or titles and
    // values drift apart: "Convênio" and NOMECONVENIO both sit at 508 with width 90. Ordem, Perm.
    // and Ala / Leito are not in campos because their labels are filled by code.
    const struct {
        const char* titulo;
        qreal x, w;
    } colunas[] = {{"Ordem", 0, 35},      {"Horário", 38, 40},   {"Matricula/CNS", 80, 90}, {"C.P.S.", 172, 50},
                   {"Nome do Paciente", 224, 170}, {"Profissional", 396, 110}, {"Convênio", 508, 90}, {"Tipo", 600, 30},
                   {"CID", 632, 35},      {"Usuário", 669, 70},  {"Perm.", 741, 35},        {"Ala / Leito", 778, 110},
                   {"Aut/AIH", 890, 60}};
    for (const auto& c : colunas)
        titulos->addLabel(QRectF(px(c.x), px(17), px(c.w), px(16)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);

    // The group key is the day of admission. It relies on the query being ordered by A_DATAFAT,
    // which keeps the stays of one day together; sorted otherwise, a day could get several
    // headings.
    GrupoData = Relatorio.addGroup(px(18), [this] { return QVariant(WS_UNIDADE::data(*CPS1, "A_DATAFAT")); });
    GrupoData->addLabel(QRectF(0, px(1), px(130), px(16)), QStringLiteral("Data do Internamento:"));
    GrupoData->add<report::DataText>(QRectF(px(132), px(1), px(80), px(16)), CPS1.get(), QStringLiteral("A_DATAFAT"));

    Detalhe = Relatorio.addBand(report::BandType::Detail, px(17));
    auto* ordem = Detalhe->addLabel(QRectF(0, 0, px(35), px(16)), {});
    ordem->onPrint = [this](report::TextControl&, QString& t) { t = QString::number(Relatorio.detailNumber()); };
    const struct {
        const char* campo;
        qreal x, w;
    } campos[] = {{"A_HORA", 38, 40},      {"MATRICULA", 80, 90},  {"CODIGOCPS", 172, 50}, {"NOMEPACIENTE", 224, 170},
                  {"NOMEMEDICO", 396, 110}, {"NOMECONVENIO", 508, 90}, {"CODIGOPLA", 600, 30}, {"A_CID", 632, 35},
                  {"NOMEUSUARIO", 669, 70}, {"AUTORIZA", 890, 60}};
    for (const auto& c : campos)
        Detalhe->add<report::DataText>(QRectF(px(c.x), 0, px(c.w), px(16)), CPS1.get(), QString::fromLatin1(c.campo))->name =
            QString::fromLatin1(c.campo);
    w_Permanencia = Detalhe->addLabel(QRectF(px(741), 0, px(35), px(16)), {});
    w_AlaLeito = Detalhe->addLabel(QRectF(px(778), 0, px(110), px(16)), {});
    // Runs before the row prints, because it fills labels of this band and opens the moves listed
    // under it.
    Detalhe->beforePrint = [this](report::Band&, bool&) { contaInternamento(); };

    Filha = Detalhe->addChild(px(17));
    const struct {
        const char* titulo;
        qreal x;
    } titulosMov[] = {{"Ala", 40}, {"Leito", 200}, {"Entrada", 300}, {"Saída", 420}, {"Permanência", 540}};
    for (const auto& t : titulosMov)
        Filha->addLabel(QRectF(px(t.x), 0, px(110), px(16)), QString::fromUtf8(t.titulo));
    Filha->addLabel(QRectF(px(640), 0, px(50), px(16)), QStringLiteral("Saida em"));
    Filha->add<report::DataText>(QRectF(px(692), 0, px(70), px(16)), CPS1.get(), QStringLiteral("DATASAIDA"));
    Filha->addLabel(QRectF(px(764), 0, px(20), px(16)), QStringLiteral("às"));
    Filha->add<report::DataText>(QRectF(px(786), 0, px(40), px(16)), CPS1.get(), QStringLiteral("HORASAIDA"));
    Filha->addLabel(QRectF(px(828), 0, px(50), px(16)), QStringLiteral("Saida por"));
    w_SaidaPor = Filha->addLabel(QRectF(px(880), 0, px(90), px(16)), {});
    Filha->beforePrint = [this](report::Band&, bool&) {
        w_SaidaPor->caption = SaidaPor(CPS1->field(QStringLiteral("MOTIVO")).asString());
    };

    auto* sub = Relatorio.addSubDetail(px(16));
    // Inter4 is still closed here; contaInternamento reopens it for each stay, so the band lists
    // the moves of the current one.
    sub->setDataSet(Inter4.get());
    Movimentos = sub;
    w_AlaMovimento = Movimentos->addLabel(QRectF(px(40), 0, px(150), px(15)), {});
    Movimentos->add<report::DataText>(QRectF(px(200), 0, px(95), px(15)), Inter4.get(), QStringLiteral("NOMELEITO"));
    Movimentos->add<report::DataText>(QRectF(px(300), 0, px(70), px(15)), Inter4.get(), QStringLiteral("DATA"));
    Movimentos->add<report::DataText>(QRectF(px(372), 0, px(45), px(15)), Inter4.get(), QStringLiteral("HORA"));
    Movimentos->add<report::DataText>(QRectF(px(420), 0, px(70), px(15)), Inter4.get(), QStringLiteral("DATAFIM"));
    Movimentos->add<report::DataText>(QRectF(px(492), 0, px(45), px(15)), Inter4.get(), QStringLiteral("HORAFIM"));
    w_PermanenciaMovimento = Movimentos->addLabel(QRectF(px(540), 0, px(60), px(15)), {});
    Movimentos->beforePrint = [this](report::Band&, bool&) { contaMovimento(); };
    RodapeMovimentos = sub->addFooter(px(3));
    RodapeMovimentos->beforePrint = [this](report::Band&, bool&) { fechaInternamento(); };

    Sumario = Relatorio.addBand(report::BandType::Summary, px(200));
    MemoTotais = Sumario->add<report::Memo>(QRectF(0, px(4), px(320), px(120)));
    w_NeoNatal = Sumario->addLabel(QRectF(0, px(130), px(120), px(16)), QStringLiteral("NeoNatal:"));
    w_NeoNatalValor = Sumario->addLabel(QRectF(px(122), px(130), px(60), px(16)), {});
    MemoAlas = Sumario->add<report::Memo>(QRectF(px(330), px(4), px(260), px(180)));
    MemoPassagens = Sumario->add<report::Memo>(QRectF(px(600), px(4), px(380), px(120)));
    for (report::Memo* m : {MemoTotais, MemoAlas, MemoPassagens})
        m->autoStretch = true;
    Sumario->beforePrint = [this](report::Band&, bool&) { montaSumario(); };

    report::Band* rodape = RodapeImpressoProfissional(Relatorio, QStringLiteral("ListaInternamentoSintese"));
    Relatorio.beforePrint = [this, titulos, rodape](report::Report&, bool&) {
        // The tallies start from zero at each render; without this a second Prepara would add to
        // the totals of the first.
        Resumo.clear();
        Resumo1.clear();
        TemUti = naoTemUti = false;
        ultimapas.clear();
        uti = xuti = naouti = xnaouti = 0;
        neonatal = clinicos = cirurgicos = obstetricos = pediatricos = 0;
        totalDias = readmissoes = 0;
        // The neonatal line is enabled only if the parameter yields "S"; its count enters the
        // average either way.
        QString neo = QStringLiteral("N");
        BuscaParametro(QStringLiteral("pediatriaparaneonatal"), neo);
        w_NeoNatal->enabled = w_NeoNatalValor->enabled = neo == QLatin1String("S");
        const QColor cor = CorRelatorioEmpresa();
        titulos->color = cor;
        rodape->color = cor;
    };
}

TListaInternamentoSintese::~TListaInternamentoSintese()
{
    // Takes Inter4 and CPS1 away from the sub-detail and the report before the members are
    // destroyed, so neither is left bound to a freed data set, whatever the order of destruction.
    if (auto* sub = dynamic_cast<report::SubDetailBand*>(Movimentos))
        sub->setDataSet(nullptr);
    Relatorio.setDataSet(nullptr);
}

void TListaInternamentoSintese::contaInternamento()
{
    using WS_UNIDADE::data;
    db::DataSet& c = *CPS1;
    const QDate entrada = data(c, "A_DATAFAT");
    const int dias = PermanenciaRecortada(data1, data2, entrada, data(c, "DATASAIDA"));
    w_Permanencia->caption = QString::number(dias);
    totalDias += dias;
    const QString clinica = c.field(QStringLiteral("TIPOATEND1")).asString().trimmed();
    // Each stay falls into exactly one of the five counters, since blank and other codes go to
    // pediatricos. montaSumario relies on this: their sum is its number of stays.
    if (clinica == QLatin1String("5"))
        ++neonatal;
    else if (clinica == QLatin1String("6"))
        ++clinicos;
    else if (clinica == QLatin1String("7"))
        ++cirurgicos;
    else if (clinica == QLatin1String("8"))
        ++obstetricos;
    else
        ++pediatricos;
    // Looks for an earlier admission of the same patient in the 30 days before this one. For an
    // entry on 31 March that is 1 to 30 March; the strict upper limit keeps the stay from finding
    // itself. Several earlier admissions still count as one readmission.
    const QVariant anterior = db::scalar(
        *Dados->conexoes().Fatura,
        QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPS1 WHERE CODIGOPAC = :CODIGOPAC AND CODIGOPLA > 2 "
                       "AND CAST(A_DATAFAT AS DATE) >= :DESDE AND CAST(A_DATAFAT AS DATE) < :ENTRADA"),
        {{QStringLiteral("CODIGOPAC"), c.field(QStringLiteral("CODIGOPAC")).value()},
         {QStringLiteral("DESDE"), entrada.addDays(-30)},
         {QStringLiteral("ENTRADA"), entrada}},
        Dados->conexoes().TransFatura);
    if (!anterior.isNull())
        ++readmissoes;
    AlaLeito->close();
    AlaLeito->param(QStringLiteral("A_LEITO")).setValue(c.field(QStringLiteral("A_LEITO")).value());
    AlaLeito->open();
    w_AlaLeito->caption = AlaLeito->isEmpty() ? QString() : AlaLeito->field(QStringLiteral("ALALEITO")).asString();
    // The moves of this stay, inside the period.
    Inter4->close();
    Inter4->param(QStringLiteral("CODIGOCPS")).setValue(c.field(QStringLiteral("CODIGOCPS")).value());
    Inter4->param(QStringLiteral("DATAINICIAL")).setValue(data1);
    Inter4->param(QStringLiteral("DATAFINAL")).setValue(data2);
    Inter4->open();
}

void TListaInternamentoSintese::contaMovimento()
{
    using WS_UNIDADE::data;
    db::DataSet& m = *Inter4;
    const QDate dia = data(m, "DATA");
    const bool intensivo = m.field(QStringLiteral("A_TIPO")).asString().trimmed() == QLatin1String("1");
    const QString tipo = intensivo ? QStringLiteral("U") : QStringLiteral("E");
    w_AlaMovimento->caption = m.field(QStringLiteral("A_NOME")).asString();
    // One label serves all the moves, so the colour goes back to black first; otherwise the red of
    // an intensive-care move would stay on the following ones.
    w_AlaMovimento->color = Qt::black;
    // The window opens one day before the period: for 10 to 20 March, a move dated 9 March still
    // marks the stay.
    if (dia >= data1.addDays(-1) && dia <= data2) {
        (intensivo ? TemUti : naoTemUti) = true;
        if (intensivo)
            w_AlaMovimento->color = Qt::red;
        ultimapas = tipo;
    } else if (ultimapas == tipo) {
        (intensivo ? TemUti : naoTemUti) = false;
    }
    const int dias = m.field(QStringLiteral("PERMANENCIA")).asInteger();
    w_PermanenciaMovimento->caption = QString::number(dias);
    const QString ala = m.field(QStringLiteral("A_NOME")).asString();
    const int i = Resumo.indexOf(ala);
    // Resumo holds ward names and Resumo1 the days at the same index, so the two must grow
    // together. Moves of 3 and 4 days in one ward leave a single entry of 7.
    if (i < 0) {
        Resumo << ala;
        Resumo1 << dias;
    } else {
        Resumo1[i] += dias;
    }
}

void TListaInternamentoSintese::fechaInternamento()
{
    // Flags are counted, not moves: a stay with three intensive-care moves adds at most one, and a
    // stay with both flags set adds one to each kind. Age 15 goes to the child counters, 16 to the
    // adult ones.
    const bool crianca = CPS1->field(QStringLiteral("IDADE")).asInteger() < 16;
    if (TemUti)
        ++(crianca ? xuti : uti);
    if (naoTemUti)
        ++(crianca ? xnaouti : naouti);
    TemUti = naoTemUti = false;
}

void TListaInternamentoSintese::montaSumario()
{
    // Neonatal stays are part of this sum, though they are printed apart in w_NeoNatalValor.
    const int internamentos = neonatal + clinicos + cirurgicos + obstetricos + pediatricos;
    MemoTotais->lines = {
        QStringLiteral("Total de Internamentos Clinicos: ") + QString::number(clinicos),
        QStringLiteral("Cirúrgicos: ") + QString::number(cirurgicos),
        QStringLiteral("Obstetricos: ") + QString::number(obstetricos),
        QStringLiteral("Pediatricos: ") + QString::number(pediatricos),
        QStringLiteral("Média Permanência: ") + MediaPermanencia(totalDias, internamentos),
        QStringLiteral("Pacientes readmissáo prazo 30 dd: ") + QString::number(readmissoes),
    };
    w_NeoNatalValor->caption = QString::number(neonatal);
    MemoAlas->lines.clear();
    for (int i = 0; i < Resumo.size(); ++i)
        MemoAlas->lines << Resumo.at(i) + QStringLiteral(" - ") + QString::number(Resumo1.at(i));
    MemoPassagens->lines = {
        QStringLiteral("Pacientes que transitaram na UTI Adulto: ") + QString::number(uti),
        QStringLiteral("Pacientes que transitaram na UTI Pediatrico: ") + QString::number(xuti),
        QStringLiteral("Pacientes que transitaram na UTI: ") + QString::number(uti + xuti),
        QStringLiteral("Pacientes que transitaram na Enfer/Apto Adulto: ") + QString::number(naouti),
        QStringLiteral("Pacientes que transitaram na Enfer/Apto Pediatrico: ") + QString::number(xnaouti),
        QStringLiteral("Pacientes que transitaram na Enfer/Apto: ") + QString::number(naouti + xnaouti),
    };
}

void TListaInternamentoSintese::Prepara(const QDate& inicio, const QDate& fim)
{
    // The counting callbacks and the PERMANENCIA field read these two during the render, so they
    // are set first; the query parameters below must carry the same dates.
    data1 = inicio;
    data2 = fim;
    w_Periodo->caption = QStringLiteral("Data: de ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ")
                         + fim.toString(QStringLiteral("dd/MM/yyyy"));
    CPS1->close();
    CPS1->param(QStringLiteral("DATAINICIAL")).setValue(inicio);
    CPS1->param(QStringLiteral("DATAFINAL")).setValue(fim);
    CPS1->open();
    // The callbacks read the current CPS1 row while this runs, so the data set can be closed only
    // afterwards.
    Relatorio.render();
    CPS1->close();
    AlaLeito->close();
}
