// The item list of the panel: its eleven-line select, the filter, the look-ups that
// replace its condition, sorting by a column's title and the utilization figure.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "billing/autorizacao/xControleAutoriza.h"
#include "billing/autorizacao/xGrupoOpcoes.h"
#include "core/xRotinasDatas.h"
#include "platform/db/EngineError.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "data/xDados.h"
#include "data/xGanchoListaPacientes.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

constexpr int kCondicao = 8;
constexpr int kOrdem = 9;
constexpr int kDirecao = 10;

// Where each listed column comes from, for sorting; computed columns have no origin.
const QMap<QString, QString>& origens()
{
    // Built on the first call and kept, so the returned reference stays valid. The origins carry
    // the table alias because names such as A_NOME occur in several of the joined tables.
    static const QMap<QString, QString> o = {
        {QStringLiteral("NUMERO"), QStringLiteral("SolicitaGuia.NUMERO")},
        {QStringLiteral("CONVENIO"), QStringLiteral("SolicitaGuia.CONVENIO")},
        {QStringLiteral("CODIGOPAC"), QStringLiteral("SolicitaGuia.CODIGOPAC")},
        {QStringLiteral("A_DATA"), QStringLiteral("SolicitaGuia.A_DATA")},
        {QStringLiteral("A_CID"), QStringLiteral("SolicitaGuia.A_CID")},
        {QStringLiteral("DIARIAS"), QStringLiteral("SolicitaGuia.DIARIAS")},
        {QStringLiteral("STATUS"), QStringLiteral("SolicitaGuia2.STATUS")},
        {QStringLiteral("AVISOU"), QStringLiteral("SolicitaGuia2.AVISOU")},
        {QStringLiteral("CODIGOAMB"), QStringLiteral("SolicitaGuia2.CODIGOAMB")},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("SolicitaGuia2.QUANTIDADE")},
        {QStringLiteral("DATA"), QStringLiteral("SolicitaGuia2.DATA")},
        {QStringLiteral("VALIDADE"), QStringLiteral("SolicitaGuia2.VALIDADE")},
        {QStringLiteral("SENHA"), QStringLiteral("SolicitaGuia2.SENHA")},
        {QStringLiteral("PRESENHA"), QStringLiteral("SolicitaGuia2.PRESENHA")},
        {QStringLiteral("AUTORIZADOR"), QStringLiteral("SolicitaGuia2.AUTORIZADOR")},
        {QStringLiteral("MOTIVO"), QStringLiteral("SolicitaGuia2.MOTIVO")},
        {QStringLiteral("DATAENVIO"), QStringLiteral("SolicitaGuia2.DATAENVIO")},
        {QStringLiteral("A_NOME"), QStringLiteral("PACIENTE.A_NOME")},
        {QStringLiteral("NOMEPROCEDIMENTO"), QStringLiteral("SERVICOS.A_NOME")},
        {QStringLiteral("NOMECONVENIO"), QStringLiteral("CONVENIO.A_NOME")},
        {QStringLiteral("NOMEMEDICO"), QStringLiteral("MEDICOSOLICITANTE.NOME")},
    };
    return o;
}

// The number typed into an input box or the plan code; the conversion error otherwise.
int numero(const QString& texto)
{
    // toInt gives 0 on failure, so ok is what tells a bad text from a typed 0. Blank text, "12a"
    // and a number too large for int fail, while " 15 " passes as 15 because of the trim.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(texto.trimmed()));
    return n;
}

}  // namespace WS_UNIDADE
}  // namespace

// A field missing from the map yields an empty string, which DBGrid1TitleClick takes as not
// sortable; Ordem, OPME2 and MARCACAOREAL are such fields.
QString TControleAutoriza::OrigemDaColuna(const QString& campo) const { return WS_UNIDADE::origens().value(campo); }

// Prepares the list without opening it. The inner joins drop an item whose patient or plan row is
// missing, while the left joins keep an item without a matching service or professional and leave
// those names null.
void TControleAutoriza::montaLista()
{
    Solicitacao = new db::DataSet(d.conexoes().Fatura, d.conexoes().TransFatura, this);
    Solicitacao->setObjectName(QStringLiteral("Solicitacao"));
    // One row per item: the requesting professional is the first active one of the
    // council number, so a number registered twice does not list the item twice.
    Solicitacao->sql().setLines({
        QStringLiteral("SELECT SolicitaGuia.NUMERO, SolicitaGuia.CONVENIO, SolicitaGuia.CODIGOPAC, SolicitaGuia.A_DATA, "
                       "SolicitaGuia.MATRICULA, SolicitaGuia.MEDRESP, SolicitaGuia.A_CID, SolicitaGuia.TIPOGUIA, "
                       "SolicitaGuia.OPME, SolicitaGuia.DIARIAS, SolicitaGuia.TIPOINTERNACAO, SolicitaGuia.DATARESPOSTA, "
                       "SolicitaGuia.HORARESPOSTA, SolicitaGuia.CODIGOCPS, SolicitaGuia.USER1, SolicitaGuia.USER2, "
                       "SolicitaGuia.DATA1, SolicitaGuia.DATA2,"),
        QStringLiteral("SolicitaGuia2.INDICE, SolicitaGuia2.CODIGOAMB, SolicitaGuia2.QUANTIDADE, SolicitaGuia2.STATUS, "
                       "SolicitaGuia2.DATA, SolicitaGuia2.SENHA, SolicitaGuia2.PRESENHA, SolicitaGuia2.AUTORIZADOR, "
                       "SolicitaGuia2.VALIDADE, SolicitaGuia2.MOTIVO, SolicitaGuia2.DATAENVIO, SolicitaGuia2.AVISOU, "
                       "SolicitaGuia2.DATAMARCACAO, SolicitaGuia2.MARCACAO, SolicitaGuia2.USERENVIADO, "
                       "SolicitaGuia2.DATAENVIADO, SolicitaGuia2.USERAVISADO, SolicitaGuia2.DATAAVISADO, "
                       "SolicitaGuia2.USERMOTIVO, SolicitaGuia2.DATAMOTIVO, SolicitaGuia2.USERMARCADO, "
                       "SolicitaGuia2.DATAMARC, SolicitaGuia2.USERAUTORIZACAO, SolicitaGuia2.DATAAUTORIZADO, "
                       "SolicitaGuia2.DESATIVAR, SolicitaGuia2.DESATIVARMOTIVO, SolicitaGuia2.USERDESATIVAR, "
                       "SolicitaGuia2.DATADESATIVAR, PACIENTE.A_NOME, SERVICOS.A_NOME AS NOMEPROCEDIMENTO, "
                       "CONVENIO.A_NOME AS NOMECONVENIO, MEDICOSOLICITANTE.NOME AS NOMEMEDICO, MEDICOSOLICITANTE.CREMEB, "
                       "CASE WHEN EXISTS (SELECT 1 FROM SOLICITAGUIAMM MM WHERE MM.SOLICITAGUIA = SolicitaGuia.NUMERO) "
                       "THEN 'S' ELSE 'N' END AS OPME2, (SELECT FIRST 1 MC.DATA FROM MARCACIRURGIA MC "
                       "WHERE MC.SOLICITAGUIA = SolicitaGuia.NUMERO ORDER BY MC.NUMERO) AS MARCACAOREAL"),
        QStringLiteral("FROM SOLICITAGUIA SolicitaGuia"),
        QStringLiteral("INNER JOIN SOLICITAGUIA2 SolicitaGuia2 ON SolicitaGuia.NUMERO = SolicitaGuia2.CODIGOCPS2"),
        QStringLiteral("INNER JOIN PACIENTE ON PACIENTE.CODIGOPAC = SolicitaGuia.CODIGOPAC"),
        QStringLiteral("LEFT JOIN SERVICOS ON SERVICOS.CODIGOSERV = SolicitaGuia2.CODIGOSERV"),
        QStringLiteral("INNER JOIN CONVENIO ON CONVENIO.CONVENIO = SolicitaGuia.CONVENIO"),
        // The first active professional of each council number, worked out once for the
        // whole list instead of once per item.
        QStringLiteral("LEFT JOIN (SELECT CAST(M.CREMEB AS VARCHAR(12)) AS CONSELHO, MIN(M.INDICE) AS PRIMEIRO FROM "
                       "MEDICOSOLICITANTE M WHERE M.TIPO = 'Ativo' GROUP BY 1) ATIVO ON ATIVO.CONSELHO = "
                       "TRIM(SolicitaGuia.MEDRESP) LEFT JOIN MEDICOSOLICITANTE ON MEDICOSOLICITANTE.INDICE = ATIVO.PRIMEIRO"),
        QStringLiteral("WHERE SolicitaGuia.A_DATA >= CURRENT_DATE AND SolicitaGuia2.DESATIVAR = 0"),
        QStringLiteral("ORDER BY SolicitaGuia.NUMERO, SolicitaGuia.A_DATA"),
        QStringLiteral("ASC"),
    });
    // Only the item's follow-up is written; the header is the request form's.
    Solicitacao->modifySql().setLines({QStringLiteral(
        "UPDATE SOLICITAGUIA2 SET DATA = :DATA, STATUS = :STATUS, SENHA = :SENHA, MARCACAO = :MARCACAO, "
        "VALIDADE = :VALIDADE, MOTIVO = :MOTIVO, AUTORIZADOR = :AUTORIZADOR, PRESENHA = :PRESENHA, "
        "DATAENVIO = :DATAENVIO, AVISOU = :AVISOU, DATAMARCACAO = :DATAMARCACAO, QUANTIDADE = :QUANTIDADE, "
        "USERENVIADO = :USERENVIADO, DATAENVIADO = :DATAENVIADO, USERAVISADO = :USERAVISADO, "
        "DATAAVISADO = :DATAAVISADO, USERMOTIVO = :USERMOTIVO, DATAMOTIVO = :DATAMOTIVO, "
        "USERMARCADO = :USERMARCADO, DATAMARC = :DATAMARC, USERAUTORIZACAO = :USERAUTORIZACAO, "
        "DATAAUTORIZADO = :DATAAUTORIZADO, DESATIVAR = :DESATIVAR, DESATIVARMOTIVO = :DESATIVARMOTIVO, "
        "USERDESATIVAR = :USERDESATIVAR, DATADESATIVAR = :DATADESATIVAR WHERE INDICE = :OLD_INDICE")});
    Solicitacao->addField(QStringLiteral("Ordem"), db::FieldType::Integer, 0, db::FieldKind::Calculated).displayLabel =
        QStringLiteral("Iten(s)");
    // The number is the row's position in the open list, so the same item may show another one
    // after a sort. It cannot serve as a key.
    Solicitacao->onCalcFields = [](db::DataSet& s) { s.field(QStringLiteral("Ordem")).setValue(s.recNo()); };
    Solicitacao->afterOpen = [this](db::DataSet&) { ValidacoesDosCampos(); };
    Solicitacao->afterScroll = [this](db::DataSet&) { SolicitacaoAfterScroll(); };
    Solicitacao->beforePost = [this](db::DataSet&) { SolicitacaoBeforePost(); };
    Solicitacao->afterPost = [this](db::DataSet&) { SolicitacaoAfterPost(); };
    // A deletion asked of the list deactivates instead.
    Solicitacao->beforeDelete = [this](db::DataSet&) {
        // ExcluirClick does the deactivation, and the exception then leaves the handler so that
        // the row itself stays. A plain return would let the deletion go ahead.
        ExcluirClick();
        throw db::Abort();
    };
    DataSource1 = new db::DataSource(Solicitacao, this);
}

void TControleAutoriza::AbreComCondicao(const QString& condicao, const QVariantMap& valores)
{
    Solicitacao->close();
    QStringList linhas = Solicitacao->sql().lines();
    linhas[WS_UNIDADE::kCondicao] = condicao;
    Solicitacao->sql().setLines(linhas);
    // Values are set after the new text is in place, because the parameters come from the new
    // condition and may differ from the former ones.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        Solicitacao->param(it.key()).setValue(it.value());
    Solicitacao->open();
    Conta();
}

void TControleAutoriza::Conta()
{
    w_totalRegistro->setText(QStringLiteral("Total de Reg: %1").arg(Solicitacao->active() ? Solicitacao->recordCount() : 0));
}

// Each choice of the panel adds its own AND and named value. Date kind 3, status choice 3 and
// guide type 2, for example, filter SolicitaGuia2.DATA by the period, with STATUS 4 and TIPOGUIA
// 2.
void TControleAutoriza::FiltroClick()
{
    // An edit in progress is settled while its record is still there; the close below takes the
    // record away.
    if (Solicitacao->active())
        Solicitacao->checkBrowseMode();
    Solicitacao->close();
    // The period runs from 00:00 of the first day to 23:59 of the last, so a column holding 14:30
    // on the closing date still falls inside it.
    QVariantMap valores = {{QStringLiteral("DATAINI"), QDateTime(data1->date(), QTime(0, 0))},
                           {QStringLiteral("DATAFIM"), QDateTime(data2->date(), QTime(23, 59))}};
    const QString periodo = QStringLiteral(" BETWEEN :DATAINI AND :DATAFIM");
    const QString pedido = QStringLiteral("SolicitaGuia.A_DATA") + periodo;
    static const char* const colunas[] = {"SolicitaGuia.A_DATA", "SolicitaGuia2.DATAMARCACAO",
                                          "SolicitaGuia2.DATAENVIO", "SolicitaGuia2.DATA", "SolicitaGuia2.VALIDADE"};
    // With nothing selected the index is -1, which becomes 0, the request date; otherwise the
    // array would be read before its start. The group's entries must follow the order of colunas.
    const int tipo = std::max(0, RadioGroup1->itemIndex());
    const QString coluna = QString::fromLatin1(colunas[tipo]);
    QString condicao;
    // The opposite search finds items requested in the period whose chosen date is still empty, so
    // the period applies to A_DATA and the chosen column gets the IS NULL. With the request date
    // itself the two tests would exclude each other.
    if (cbOposto->isChecked()) {
        if (tipo == 0) {
            // The list is already closed at this point and stays so, which is one reason
            // SB_PercentualClick tests active() after filtering.
            ui::Dialogs::error(QStringLiteral("Opção não válida pois campo é obrigatório prenchimento."));
            return;
        }
        condicao = QStringLiteral("WHERE ") + pedido + QStringLiteral(" AND ") + coluna + QStringLiteral(" IS NULL");
    } else {
        condicao = QStringLiteral("WHERE ") + coluna + periodo;
    }
    condicao += QStringLiteral(" AND SolicitaGuia2.DESATIVAR = 0");
    // The status choices' codes; the seventh lists the items the menu calls "Faturado".
    static const int status[] = {-1, 0, 1, 4, 2, 3, 5};
    // Choice 0, or none, adds no status condition. The codes do not follow the menu's order:
    // choice 4 filters on 2 and choice 5 on 3.
    const int escolha = Filtro->itemIndex();
    if (escolha > 0 && escolha < int(std::size(status))) {
        condicao += QStringLiteral(" AND SolicitaGuia2.STATUS = :STATUS");
        valores.insert(QStringLiteral("STATUS"), status[escolha]);
    }
    // The combo's index is itself the TIPOGUIA code compared, so its entries must keep their
    // order; index 0 leaves the type open.
    if (cbTipo->currentIndex() > 0) {
        condicao += QStringLiteral(" AND SolicitaGuia.TIPOGUIA = :TIPOGUIA");
        valores.insert(QStringLiteral("TIPOGUIA"), cbTipo->currentIndex());
    }
    const QVariant plano = w_Convenio1->keyValue();
    // A ticked box without a chosen plan filters nothing, because an empty key converts to 0.
    if (cbConvenio->isChecked() && plano.toInt() > 0) {
        condicao += QStringLiteral(" AND SolicitaGuia.CONVENIO = :CONVENIO");
        valores.insert(QStringLiteral("CONVENIO"), plano.toInt());
    }
    if (cbNotAutorizado->isChecked())
        condicao += QStringLiteral(" AND SolicitaGuia2.DATA IS NULL");
    AbreComCondicao(condicao, valores);
}

void TControleAutoriza::w_IntervaloChange()
{
    const int periodo = w_Intervalo->currentIndex();
    if (periodo < 0)
        return;
    // Blocking the signals keeps listeners of data1 from running while data2 still holds the old
    // end. The filter then runs once, with both dates in place.
    const QSignalBlocker b1(data1), b2(data2);
    data1->setDate(InicioPeriodo(periodo));
    data2->setDate(FimPeriodo(periodo));
    FiltroClick();
}

void TControleAutoriza::cbConvenioClick()
{
    Edit1->setEnabled(cbConvenio->isChecked());
    w_Convenio1->setEnabled(cbConvenio->isChecked());
    FiltroClick();
}

// Only selects the typed plan in the combo; the list is not filtered here. An empty box leaves the
// combo's choice as it was.
void TControleAutoriza::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty())
        return;
    w_Convenio1->setCurrentIndex(w_Convenio1->rowOfKey(WS_UNIDADE::numero(Edit1->text())));
}

void TControleAutoriza::Edit1F1()
{
    TConsultaConvenio* c = ConsultaConvenio ? ConsultaConvenio : CriaConsultaConvenio();
    // Any result other than 1 leaves the code box and the combo untouched; otherwise both are set,
    // so that they show the same plan.
    if (c->Show() != 1)
        return;
    const QVariant codigo = c->CodigoConv();
    Edit1->setText(codigo.toString());
    w_Convenio1->setCurrentIndex(w_Convenio1->rowOfKey(codigo));
}

void TControleAutoriza::SBLPacienteClick()
{
    // The patient picker is a hook that may be unset, and then the button does nothing. A result
    // of 0 or less keeps the present list. A picked patient replaces the whole condition, so
    // period, status and plan no longer narrow the list.
    if (!EscolhePacienteDaLista())
        return;
    const int paciente = EscolhePacienteDaLista()(this);
    if (paciente <= 0)
        return;
    AbreComCondicao(QStringLiteral("WHERE SolicitaGuia.CODIGOPAC = :CODIGOPAC AND SolicitaGuia2.DESATIVAR = 0"),
                    {{QStringLiteral("CODIGOPAC"), paciente}});
}

void TControleAutoriza::SBLCodigoPacClick()
{
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo Paciente..."));
    if (!resposta || resposta->trimmed().isEmpty())
        return;
    const int paciente = WS_UNIDADE::numero(*resposta);
    AbreComCondicao(QStringLiteral("WHERE SolicitaGuia.CODIGOPAC = :CODIGOPAC AND SolicitaGuia2.DESATIVAR = 0"),
                    {{QStringLiteral("CODIGOPAC"), paciente}});
}

void TControleAutoriza::SBLCodigoClick()
{
    const std::optional<QString> resposta =
        ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo Solicitação/Autorização..."));
    // Only a cancelled box returns here; a blank answer goes on to numero and is reported as not
    // an integer.
    if (!resposta)
        return;
    const int numero = WS_UNIDADE::numero(*resposta);
    AbreComCondicao(QStringLiteral("WHERE SolicitaGuia.NUMERO = :NUMERO AND SolicitaGuia2.DESATIVAR = 0"),
                    {{QStringLiteral("NUMERO"), numero}});
}

void TControleAutoriza::SB_ContarRegistroClick() { Conta(); }

void TControleAutoriza::SB_PercentualClick()
{
    cbTipo->setCurrentIndex(0);
    FiltroClick();
    Filtro->setItemIndex(0);
    if (!Solicitacao->active())
        return;
    const int total = Solicitacao->recordCount();
    // No query is opened in this method after the index moves, so the second count differs from
    // the total only if the group's own change reopens the list.
    Filtro->setItemIndex(6);
    if (total == 0 || !Solicitacao->active())
        return;
    // Multiplying by 100.0 keeps the fractions: 12 of 40 items give "30.00%". From 51 the label is
    // green, from 30 up to 51 it takes the form's window colour, and below 30 it is red.
    const double figura = Solicitacao->recordCount() * 100.0 / total;
    Label7->setText(QString::number(figura, 'f', 2) + QStringLiteral("%"));
    QPalette cores = Label7->palette();
    cores.setColor(QPalette::Window, figura >= 51 ? QColor(Qt::green) : figura >= 30 ? palette().color(QPalette::Window)
                                                                                      : QColor(Qt::red));
    Label7->setPalette(cores);
    Label7->show();
    LabelAproveitamento->show();
}

void TControleAutoriza::DBGrid1TitleClick(int coluna)
{
    const ui::GridColumn* c = coluna >= 0 && coluna < int(DBGrid1->columns().size()) ? DBGrid1->columns().at(coluna).get()
                                                                                      : nullptr;
    const QString origem = c ? OrigemDaColuna(c->fieldName) : QString();
    if (origem.isEmpty())
        return;
    // One direction serves the whole list, so a click on a different column flips it too. The flip
    // comes after the origin test, so an unsortable title changes nothing.
    Ordem() = Ordem() == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // The filter's values are copied out before the text is replaced, because the reopened select
    // still has the same condition and needs them again.
    const QVariantMap valores = [this] {
        QVariantMap v;
        for (const QString& nome : Solicitacao->params().names())
            v.insert(nome, Solicitacao->param(nome).value());
        return v;
    }();
    Solicitacao->close();
    QStringList linhas = Solicitacao->sql().lines();
    // The single column replaces the opening order by NUMERO and A_DATA, so rows with equal values
    // come in no fixed order.
    linhas[WS_UNIDADE::kOrdem] = QStringLiteral("ORDER BY ") + origem;
    linhas[WS_UNIDADE::kDirecao] = Ordem();
    Solicitacao->sql().setLines(linhas);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        if (Solicitacao->params().find(it.key()))
            Solicitacao->param(it.key()).setValue(it.value());
    Solicitacao->open();
    Conta();
}
