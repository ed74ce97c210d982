/*
 * Shows one instalment of a medical prescription for checking and obtains the cost centre the
 * dispensed items go out to. Revisa sets the parameters and opens the prescription, Ativa opens
 * the lists and fills the header, and the modal run ends with the chosen centre, or 0 when the
 * user did not continue. The kit contents follow the selected prescription line through a master
 * source. For some attendances the centre of the patient's current bed is proposed beforehand. The
 * lists are read-only and work on the shared Fatura transaction.
 */
#include "support/pharmacy/xMostraPrescricao.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

QString U(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Builds a closed dataset on the Fatura connection, parented to `dono`. It gets a SELECT and no
// update statement, as the dialog just displays these rows.
db::DataSet* Principal(QObject* dono, const QStringList& linhas)
{
    auto* ds = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, dono);
    ds->sql().setLines(linhas);
    return ds;
}

// Called while the grid paints, which can happen with the dataset closed or without rows; both are
// tested before the field is read. A null or any value other than "S" counts as not suspended.
bool Suspenso(db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty() && ds.field(QStringLiteral("SUSPENSO")).asString().trimmed() == QLatin1String("S");
}

}  // namespace WS_UNIDADE
}  // namespace

TMostraPrescricao::TMostraPrescricao(QWidget* parent) : QDialog(parent)
{
    namespace x = WS_UNIDADE;
    using x::U;
    setObjectName(QStringLiteral("MostraPrescricao"));
    setWindowTitle(U("Dados da Prescrição Médica"));
    resize(1000, 680);

    Prescricao = x::Principal(this, {QStringLiteral("select A_NOTAMED, DATAHORA, TRATAMENTO, CODIGOCPS"),
                                     QStringLiteral("from NOTAMED"), QStringLiteral("WHERE A_NOTAMED = :A_NOTAMED")});
    xPrescricao = new db::DataSource(Prescricao, this);
    // One PARCELA of the prescription is listed. A line without a quantity counts as 1. The INNER
    // JOIN leaves out lines whose A_KITS has no kit in PACOTE1; the PRESCRICAO column comes from
    // that kit, not from the line.
    NotaMed2 = x::Principal(
        this, {QStringLiteral("SELECT N2.SEQUENCIA, N2.A_NOTAMED, N2.MEDICAMENT, N2.A_KITS, COALESCE(N2.QUANTIDADE,1) AS "
                              "QUANTIDADE, N2.POSOLOGIA, Pacote1.PRESCRICAO, N2.SENECESSARIO, N2.SUSPENSO"),
               QStringLiteral("FROM NOTAMED2 N2"),
               QStringLiteral("INNER JOIN PACOTE1 Pacote1 ON ( Pacote1.PACOTE = N2.A_KITS )"),
               QStringLiteral("WHERE N2.A_NOTAMED = :A_NOTAMED AND N2.PARCELA = :PARCELA"),
               QStringLiteral("ORDER BY N2.SEQUENCIA")});
    NotaMed2->setObjectName(QStringLiteral("NotaMed2"));
    xNotaMed2 = new db::DataSource(NotaMed2, this);
    // A component shows when DISPENSAR is 'S' or null, so unmarked components count as dispensable
    // and one marked 'N' stays out.
    Pacote2 = x::Principal(
        this, {QStringLiteral("SELECT Pacote2.PACOTE, Pacote2.QUANTIDADE, Pacote2.Cobrar, M.CODIGOMM, M.A_NOME, "
                              "Pacote2.DISPENSAR, P1.UNITARIO, M.MULTIDOSE"),
               QStringLiteral("FROM PACOTE2 Pacote2"),
               QStringLiteral("INNER JOIN MATMED M ON (Pacote2.CODIGO=M.CODIGOMM) INNER JOIN PACOTE1 P1 ON "
                              "(P1.PACOTE=PACOTE2.PACOTE)"),
               QStringLiteral("WHERE Pacote2.PACOTE = :A_KITS AND ((Pacote2.DISPENSAR IS NULL) or "
                              "(Pacote2.DISPENSAR='S'))"),
               QStringLiteral("ORDER BY M.A_NOME"), QStringLiteral("ASC")});
    Pacote2->setObjectName(QStringLiteral("Pacote2"));
    // The :A_KITS parameter is not set anywhere in this class: it comes from the column of that
    // name in the current NotaMed2 row. Renaming the column or the parameter alone would break the
    // link between the two grids.
    Pacote2->setMasterSource(xNotaMed2);
    xPacote2 = new db::DataSource(Pacote2, this);
    // Here the parameter A_NOTAMED is compared with the column PRESCRICAO. There is no PARCELA
    // filter, so the solutions are the same whichever instalment is reviewed.
    NotaMed12 = x::Principal(
        this, {QStringLiteral("SELECT SEQUENCIA, APRESENTACAO, ELETROLITO, COALESCE(QUANTIDADE,1) AS QUANTIDADE, EQUIPO, "
                              "SUSPENSO, LIVRO, PRESCRICAO, SOLUCAO, OBS, OBS1, QX1, QX2, QX3, QX4, QX5, QX6, QX7, QX8, "
                              "QX9, QX10, QX11, QX12"),
               QStringLiteral("FROM NOTAMED12 WHERE PRESCRICAO = :A_NOTAMED"), QStringLiteral("ORDER BY SEQUENCIA")});
    NotaMed12->setObjectName(QStringLiteral("NotaMed12"));
    xNotaMed12 = new db::DataSource(NotaMed12, this);
    // The LEFT JOINs keep the attendance in the result when its insurer, physician or patient is
    // missing; the matching name is then null and its label blank.
    CPS1 = x::Principal(
        this, {QStringLiteral("SELECT CPS1.CONVENIO, CPS1.A_DATAFAT, CPS1.A_HORA, CPS1.MATRICULA, CPS1.A_GUIA, "
                              "CPS1.A_TIPO, CPS1.CODIGOPLA, CPS1.A_CID, CPS1.CODIGOPAC, CPS1.CODIGOCPS, CPS1.DATASAIDA, "
                              "CPS1.HORASAIDA, CPS1.MEDRESP, CPS1.PRINCIPAL, C.A_NOME AS NomeConvenio, "
                              "M.A_NOME AS NomeMedico, P.A_NOME AS NomePaciente"),
               QStringLiteral("FROM CPS1 LEFT JOIN CONVENIO C ON (C.CONVENIO = CPS1.CONVENIO)"),
               QStringLiteral("LEFT JOIN MEDICOS M ON (M.A_MEDICOS = CPS1.MEDRESP)"),
               QStringLiteral("LEFT JOIN PACIENTE P ON (P.CODIGOPAC = CPS1.CODIGOPAC)"),
               QStringLiteral("WHERE CPS1.CODIGOCPS = :CODIGOCPS")});
    // Lists treatments still open: no end date, and FATURANO null or 0. DISTINCT covers A_DATA as
    // well, so one treatment started on two dates gives two rows.
    Inter2 = x::Principal(
        this, {QStringLiteral("SELECT distinct Tratamento.TRATAMENTO, Tratamento.NOME, Inter2.CODIGOINT, Inter2.A_DATA"),
               QStringLiteral("FROM INTER2 Inter2"),
               QStringLiteral("INNER JOIN TRATAMENTO Tratamento ON (Inter2.TRATAMENTO = Tratamento.TRATAMENTO)"),
               QStringLiteral("WHERE Inter2.CODIGOINT = :CODIGOINT AND COALESCE(Inter2.FATURANO, 0) = 0 AND "
                              "Inter2.A_DATAFIM IS NULL"),
               QStringLiteral("ORDER BY Inter2.A_DATA")});

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    topo->addWidget(new QLabel(QStringLiteral("Data"), this));
    LabelData = new QLabel(this);
    topo->addWidget(LabelData);
    LabelTratamento = new QLabel(QStringLiteral("Tratamento"), this);
    ComboTratamento = new QComboBox(this);
    topo->addWidget(LabelTratamento);
    topo->addWidget(ComboTratamento);
    topo->addWidget(new QLabel(QStringLiteral("Saida para Centro de Custos"), this));
    ComboCCusto = new QComboBox(this);
    ComboCCusto->setToolTip(QStringLiteral("Centro de Custo"));
    // The blank first entry carries 0, which CentroDeCusto returns and ContinuarClick refuses, so
    // the user has to make a choice unless the bed supplies one.
    ComboCCusto->addItem(QString(), 0);
    {
        // Filled once per dialog, on the connection and transaction of the shared Custo dataset. A
        // cost centre registered later appears when a new dialog is built. The block ends the
        // statement's life as soon as the list is read.
        db::DataSet* custo = Dados->Custo;
        db::Statement q(*custo->database(), custo->transaction());
        q.setSql(QStringLiteral("SELECT CCUSTO, A_NOME FROM CCUSTO ORDER BY CCUSTO"));
        q.execute();
        while (q.next())
            ComboCCusto->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
    }
    topo->addWidget(ComboCCusto, 1);

    auto* prontuario = new QGroupBox(U(" Prontuário "), this);
    GrupoProntuario = prontuario;
    auto* gp = new QGridLayout(prontuario);
    // Each pair takes two grid columns, the title at coluna * 2 and the value beside it: campo(0,
    // 2, ...) uses columns 4 and 5. Three pairs make six columns, which is why the patient's label
    // below spans 6. The value label is returned for CarregaAtendimento to fill.
    const auto campo = [&](int linha, int coluna, const QString& titulo) {
        gp->addWidget(new QLabel(titulo, prontuario), linha, coluna * 2);
        auto* l = new QLabel(prontuario);
        gp->addWidget(l, linha, coluna * 2 + 1);
        return l;
    };
    LabelAtendimento = campo(0, 0, QStringLiteral("Atendimento:"));
    LabelAdmissao = campo(0, 1, U("Data de Admissão:"));
    LabelHora = campo(0, 2, QStringLiteral("Hora:"));
    LabelResponsavel = campo(1, 0, U("Redoda Responsável:"));
    LabelCid = campo(1, 1, QStringLiteral("CID:"));
    LabelPrincipal = campo(1, 2, QStringLiteral("Codigo Principal:"));
    LabelConvenio = campo(2, 0, U("Convênio:"));
    LabelPaciente = new QLabel(prontuario);
    gp->addWidget(LabelPaciente, 3, 0, 1, 6);
    raiz->addWidget(prontuario);

    raiz->addWidget(new QLabel(U("Solicitação de Itens por Kits via Prescrição Médica"), this));
    GradeItens = new ui::DBGrid(xNotaMed2, this);
    GradeItens->addColumn(QStringLiteral("A_KITS"), QStringLiteral("Kits"), 50);
    GradeItens->addColumn(QStringLiteral("MEDICAMENT"), QStringLiteral("Item que foi descrito pelo profissional "), 320);
    GradeItens->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 70);
    GradeItens->addColumn(QStringLiteral("POSOLOGIA"), QStringLiteral("Posologia"), 120);
    // Sized by the grid to their titles, which are wider than their one-letter values.
    GradeItens->addColumn(QStringLiteral("PRESCRICAO"), U("Dispensa Unitário?"));
    GradeItens->addColumn(QStringLiteral("SENECESSARIO"), U("Se Necessário"));
    GradeItens->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 60);
    GradeItens->setGridReadOnly(true);
    // Suspended lines read in red whatever the row's colour.
    PintaLinhaGrid(*GradeItens, [this] { return x::Suspenso(*NotaMed2); });
    raiz->addWidget(GradeItens, 2);

    raiz->addWidget(new QLabel(QStringLiteral("Itens que compoe o Kit Selecionado"), this));
    GradeConteudo = new ui::DBGrid(xPacote2, this);
    GradeConteudo->addColumn(QStringLiteral("CODIGOMM"), QStringLiteral("Codigo"), 60);
    GradeConteudo->addColumn(QStringLiteral("A_NOME"), U("Descrição"), 320);
    GradeConteudo->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 60);
    GradeConteudo->addColumn(QStringLiteral("COBRAR"), QStringLiteral("Cobrar?"), 60);
    GradeConteudo->addColumn(QStringLiteral("MULTIDOSE"), QStringLiteral("Multidose"), 70);
    GradeConteudo->setGridReadOnly(true);
    raiz->addWidget(GradeConteudo, 1);

    raiz->addWidget(new QLabel(U("Soluções para Venoclises"), this));
    GradeSolucoes = new ui::DBGrid(xNotaMed12, this);
    GradeSolucoes->addColumn(QStringLiteral("SOLUCAO"), U("Solução"), 160);
    GradeSolucoes->addColumn(QStringLiteral("APRESENTACAO"), U("Apresentação"), 100);
    GradeSolucoes->addColumn(QStringLiteral("ELETROLITO"), QStringLiteral("Eletrolito"), 100);
    GradeSolucoes->addColumn(QStringLiteral("EQUIPO"), QStringLiteral("Equipo"), 100);
    GradeSolucoes->addColumn(QStringLiteral("LIVRO"), QStringLiteral("Aprazamento"), 100);
    GradeSolucoes->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 50);
    GradeSolucoes->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso?"), 70);
    GradeSolucoes->addColumn(QStringLiteral("OBS"), U("Observação"), 200);
    GradeSolucoes->setGridReadOnly(true);
    PintaLinhaGrid(*GradeSolucoes);
    raiz->addWidget(GradeSolucoes, 1);

    PainelBotoes = new QWidget(this);
    auto* botoes = new QHBoxLayout(PainelBotoes);
    BotaoContinuar = new QPushButton(QStringLiteral("&Continuar Dispensando"), PainelBotoes);
    BotaoContinuar->setDefault(true);
    BotaoCancelar = new QPushButton(QStringLiteral("Cancelar"), PainelBotoes);
    botoes->addStretch();
    botoes->addWidget(BotaoContinuar);
    botoes->addWidget(BotaoCancelar);
    raiz->addWidget(PainelBotoes);
    // "&Continuar Dispensando" goes through the cost centre check before closing; "Cancelar"
    // closes at once with 2, which Revisa turns into 0.
    ui::connect(BotaoContinuar, &QPushButton::clicked, this, [this] { ContinuarClick(); });
    ui::connect(BotaoCancelar, &QPushButton::clicked, this, [this] { done(2); });

    // Read once, at construction, while Ativa asks for habTratamentoPresc at each review.
    xSaidaComTratamento = ParametroAparado("SaidaComTratamento");
}

TMostraPrescricao::~TMostraPrescricao() = default;

// The centre's number is the item's data, not its text. With nothing selected currentData() is an
// invalid QVariant, which converts to 0, the same as the blank entry.
int TMostraPrescricao::CentroDeCusto() const
{
    return ComboCCusto->currentData().toInt();
}

void TMostraPrescricao::ContinuarClick()
{
    // Returning without done() keeps the dialog open after the warning. Together with the test in
    // Revisa this ensures that a result of 1 comes with a positive centre.
    if (CentroDeCusto() <= 0) {
        ui::Dialogs::warning(WS_UNIDADE::U("É necessário definir o centro de custo da saída."));
        return;
    }
    done(1);
}

// Returns the chosen cost centre, or 0 when the user leaves by any way other than the continue
// button. A caller therefore needs no separate result code: a positive number means go on. The
// dialog can be used again, since each dataset is closed before it gets new parameters.
int TMostraPrescricao::Revisa(int prescricao, int parcela)
{
    PainelBotoes->setVisible(true);
    Prescricao->close();
    Prescricao->param(QStringLiteral("A_NOTAMED")).setValue(prescricao);
    // Opened ahead of Ativa, which reads the date and the attendance number from it.
    Prescricao->open();
    NotaMed2->close();
    NotaMed2->param(QStringLiteral("A_NOTAMED")).setValue(prescricao);
    NotaMed2->param(QStringLiteral("PARCELA")).setValue(parcela);
    NotaMed12->close();
    NotaMed12->param(QStringLiteral("A_NOTAMED")).setValue(prescricao);
    Ativa();
    const int resultado = ui::Modal::exec(*this);
    const int ccusto = resultado == 1 ? CentroDeCusto() : 0;
    Fecha();
    return ccusto;
}

// Expects Prescricao open and the parameters of NotaMed2 and NotaMed12 already set.
void TMostraPrescricao::Ativa()
{
    NotaMed2->open();
    NotaMed12->open();
    // Opened after NotaMed2 because its kit comes from that dataset's current row. Closing it
    // first makes the query run afresh with the new prescription's kit, even if the dataset was
    // already open.
    Pacote2->close();
    Pacote2->open();
    LabelData->setText(Prescricao->isEmpty() ? QString()
                                             : Prescricao->field(QStringLiteral("DATAHORA"))
                                                   .asDateTime()
                                                   .toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    // Without a prescription the attendance number becomes 0 and the loading goes on, so the
    // labels are still rewritten instead of keeping the previous patient's data.
    const int codigocps = Prescricao->isEmpty() ? 0 : Prescricao->field(QStringLiteral("CODIGOCPS")).asInteger();
    CarregaAtendimento(codigocps);
    // Either parameter set to "S" is enough to show the treatment choice.
    const bool comTratamento = ParametroAparado("habTratamentoPresc") == QLatin1String("S") ||
                               xSaidaComTratamento == QLatin1String("S");
    LabelTratamento->setVisible(comTratamento);
    ComboTratamento->setVisible(comTratamento);
    if (comTratamento)
        CarregaTratamentos(codigocps);
    if (!CPS1->isEmpty()) {
        const int tipo = CPS1->field(QStringLiteral("CODIGOPLA")).asInteger();
        // With CODIGOPLA 3 or 7 the bed may preselect the centre; with 5, say, the combo is left
        // as it was, including a choice made in an earlier review on the same dialog.
        if (tipo == 3 || tipo == 7)
            ProporCentroDoLeito(codigocps);
    }
}

void TMostraPrescricao::CarregaAtendimento(int codigocps)
{
    CPS1->close();
    CPS1->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    CPS1->open();
    const bool tem = !CPS1->isEmpty();
    // Gives an empty text when no attendance was found, so that each label is overwritten either
    // way.
    const auto texto = [this, tem](const char* c) {
        return tem ? CPS1->field(QString::fromLatin1(c)).asString().trimmed() : QString();
    };
    LabelAtendimento->setText(texto("CODIGOCPS"));
    LabelAdmissao->setText(
        tem ? CPS1->field(QStringLiteral("A_DATAFAT")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")) : QString());
    LabelHora->setText(tem ? CPS1->field(QStringLiteral("A_HORA")).asDateTime().toString(QStringLiteral("hh:mm"))
                           : QString());
    // The query writes this alias as NomeMedico without quotes, and unquoted SQL names are folded
    // to upper case; hence the spelling here and in the two names below.
    LabelResponsavel->setText(texto("NOMEMEDICO"));
    LabelCid->setText(texto("A_CID"));
    LabelPrincipal->setText(texto("PRINCIPAL"));
    LabelConvenio->setText(texto("NOMECONVENIO"));
    LabelPaciente->setText(texto("NOMEPACIENTE"));
}

void TMostraPrescricao::CarregaTratamentos(int codigocps)
{
    // Emptied first, or the treatments of the attendance reviewed before would stay in the list.
    // The date in each entry's text tells apart repeated names, and the treatment number travels
    // as item data.
    ComboTratamento->clear();
    Inter2->close();
    Inter2->param(QStringLiteral("CODIGOINT")).setValue(codigocps);
    Inter2->open();
    for (Inter2->first(); !Inter2->eof(); Inter2->next())
        ComboTratamento->addItem(
            Inter2->field(QStringLiteral("NOME")).asString().trimmed() + QStringLiteral(" - ") +
                Inter2->field(QStringLiteral("A_DATA")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")),
            Inter2->field(QStringLiteral("TRATAMENTO")).asInteger());
}

// The bed the patient lies in now; a bed without a cost centre keeps the previous choice.
void TMostraPrescricao::ProporCentroDoLeito(int codigocps)
{
    db::Database& banco = *Dados->conexoes().Fatura;
    // The bed is looked up for the present moment, not for the prescription's DATAHORA: after a
    // transfer the proposal follows the patient to the new bed.
    const LeitoMomento leito =
        LeitoNoMomento(banco, Dados->conexoes().TransFatura, codigocps, QDateTime::currentDateTime());
    if (!leito.encontrado)
        return;
    const QVariant ccusto = db::scalar(banco, QStringLiteral("SELECT CCUSTO FROM LEITOS WHERE LEITO = :L"),
                                       {{QStringLiteral("L"), leito.leito}}, Dados->conexoes().TransFatura);
    // Null covers a bed with no centre recorded; zero and negatives are dropped too, as
    // ContinuarClick would refuse them anyway.
    if (ccusto.isNull() || ccusto.toInt() <= 0)
        return;
    // Searches by item data, so centre 12 is found whatever its name. A centre absent from the
    // list gives -1, and passing that to setCurrentIndex would clear the selection, hence the
    // test.
    const int indice = ComboCCusto->findData(ccusto.toInt());
    if (indice >= 0)
        ComboCCusto->setCurrentIndex(indice);
}

void TMostraPrescricao::Fecha()
{
    // The detail goes before its master, so that closing NotaMed2 finds no open dataset following
    // it. Prescricao, CPS1 and Inter2 are not closed here; each is closed just before its next
    // load.
    Pacote2->close();
    NotaMed2->close();
    NotaMed12->close();
}
