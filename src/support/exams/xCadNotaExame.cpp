// Creation, opening and the request's life cycle: include, edit, save, cancel, delete,
// and the guards of a sent request and of collected items.
#include "support/exams/xCadNotaExame.h"
#include "support/exams/xGanchosExames.h"

#include <QApplication>
#include <QDateTime>
#include <QMdiArea>
#include <QTabWidget>

#include "core/xParametros.h"
#include "core/xRotinasChaves.h"
#include "data/xJanelaPrincipal.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeptSubWindow.h"
#include "support/exams/xIncluirPacote2.h"
#include "support/exams/xInsGaso.h"

TCad_NotaExame* Cad_NotaExame = nullptr;

namespace {
namespace WS_UNIDADE {

using Janela = ui::KeptSubWindow<TCad_NotaExame>;

bool UsuarioMestre()
{
    return Dados->UsuarioLogado() == 1;
}

bool Sim(const QString& texto)
{
    return ui::Dialogs::message(ui::Warning, texto, {ui::Button::Yes, ui::Button::No}) == ui::Button::Yes;
}

}  // namespace WS_UNIDADE
}  // namespace

TCad_NotaExame::TCad_NotaExame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Cad_NotaExame"));
    setWindowTitle(QString::fromUtf8("Exames de Intercorrência"));
    CriaDados();
    CriaTela();
    LigaCamposCabecalho();
    CriaItens();
    LigaExportacaoXml();
    CriaPaginaLaudos();
    LigaImpressoes();
    BuscaParametro(QStringLiteral("NumCopiaSolExames"), xNumCopiaSolExames);
    CarregaBotoes();
    AtualizaBotoes();
    if (MontaMatMedExame())
        MontaMatMedExame()(*this);
    Cad_NotaExame = this;
}

TCad_NotaExame::~TCad_NotaExame()
{
    WS_UNIDADE::Janela::of().forget(this);
    if (Cad_NotaExame == this)
        Cad_NotaExame = nullptr;
}

TCad_NotaExame* TCad_NotaExame::Instancia()
{
    return WS_UNIDADE::Janela::of().form;
}

bool TCad_NotaExame::Abre(QMdiArea& area, int codigocps)
{
    auto& j = WS_UNIDADE::Janela::of();
    const bool nova = j.ensure(area, [] { return new TCad_NotaExame; });
    j.form->Carrega(codigocps);
    j.window->showMaximized();
    return nova;
}

void TCad_NotaExame::Mostra(QMdiArea& area)
{
    // The main window's current patient; the shared row only where no main window says one.
    int codigocps = JanelaPrincipal().PacienteAtual();
    if (codigocps <= 0) {
        db::DataSet& cps1 = *Dados->CPS1;
        codigocps = cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
    }
    Abre(area, codigocps);
}

bool TCad_NotaExame::EmEdicao() const
{
    return Exames1->active() && (Exames1->state() == db::State::Insert || Exames1->state() == db::State::Edit);
}

void TCad_NotaExame::CriaDados()
{
    auto* banco = Dados->conexoes().Fatura;
    auto* trans = Dados->conexoes().TransFatura;
    Exames1 = new db::DataSet(banco, trans, this);
    Exames1->setObjectName(QStringLiteral("Exames1"));
    Exames1->sql().setLines({QStringLiteral("SELECT E.*, M.A_NOME, M.A_CREMEB, M.UFCREMEB FROM EXAMES1 E"),
                             QStringLiteral("INNER JOIN MEDICOS M ON (M.A_MEDICOS = E.A_MEDICOS)"),
                             QStringLiteral("WHERE E.CODIGOCPS = :CODIGOCPS"),
                             QStringLiteral("ORDER BY E.A_NOTAMED DESC")});
    Exames1->setUpdateTable(QStringLiteral("EXAMES1"), QStringLiteral("A_NOTAMED"));
    Exames1->setGeneratorField(QStringLiteral("A_NOTAMED"), QStringLiteral("GEN_EXAMES1"));
    xExames1 = new db::DataSource(Exames1, this);

    Exames2 = new db::DataSet(banco, trans, this);
    Exames2->setObjectName(QStringLiteral("Exames2"));
    // The catalogue is left-joined: an item whose code needs no catalogue row is listed
    // with an empty description instead of being stored unseen.
    Exames2->sql().setLines(
        {QStringLiteral("SELECT E.SEQUENCIA, E.A_NOTAMED, E.GRUPOSUS, E.CODIGOAMB, E.CODIGOSERV, E.QTD, E.A_MEDICOS,"),
         QStringLiteral("E.A_DATA1, E.PROGRAMADO, E.URGENTE, E.MATERIAL, E.ESPECIALIDADE, E.MNM, E.DATACOLETA,"),
         QStringLiteral("E.USERCOLETA, E.A_DRENO, E.RESULTADO, E.CODIGOUSU, E.SOLICITA, E.CPSIMPOR,"),
         QStringLiteral("S.A_NOME, S.LAB, S.JUSTIFICATIVA, M.A_NOME AS NOMEMEDICO, C.NOME FROM EXAMES2 E"),
         QStringLiteral("LEFT JOIN SERVICOS S ON (S.CODIGOSERV = E.CODIGOSERV) LEFT JOIN MEDICOS M ON "
                        "(M.A_MEDICOS = E.A_MEDICOS)"),
         QStringLiteral("LEFT JOIN MATCOLETA C ON (C.INDICE = E.MATERIAL)"),
         QStringLiteral("WHERE E.A_NOTAMED = :A_NOTAMED"), QStringLiteral("ORDER BY E.CODIGOAMB"), QString()});
    Exames2->setUpdateTable(QStringLiteral("EXAMES2"), QStringLiteral("SEQUENCIA"));
    Exames2->setGeneratorField(QStringLiteral("SEQUENCIA"), QStringLiteral("GEN_EXAMES2"));
    xExames2 = new db::DataSource(Exames2, this);

    Lista = new db::DataSet(banco, trans, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->sql().setLines({QStringLiteral("SELECT E.A_NOTAMED, E.A_CID, E.CODIGOCPS, E.DATAHORA, E.IMPRESSO, E.CODIGO,"),
                           QStringLiteral("M.A_NOME, E.IMPORTADO, E.URGENTE, E.TIPOVISITA FROM EXAMES1 E"),
                           QStringLiteral("LEFT JOIN MEDICOS M ON (M.A_MEDICOS = E.A_MEDICOS)"),
                           QStringLiteral("WHERE E.CODIGOCPS = :CODIGOCPS"),
                           QStringLiteral("ORDER BY E.A_NOTAMED DESC")});
    xLista = new db::DataSource(Lista, this);

    Tratamentos = new db::DataSet(banco, trans, this);
    Tratamentos->setObjectName(QStringLiteral("Tratamentos"));
    Tratamentos->sql().setLines({QStringLiteral("SELECT I.TRATAMENTO, T.NOME, I.A_DATA FROM INTER2 I"),
                                 QStringLiteral("INNER JOIN TRATAMENTO T ON (T.TRATAMENTO = I.TRATAMENTO)"),
                                 QStringLiteral("WHERE I.CODIGOINT = :CODIGOCPS ORDER BY I.A_DATA")});
    xTratamentos = new db::DataSource(Tratamentos, this);

    Especialidades = new db::DataSet(banco, trans, this);
    Especialidades->setObjectName(QStringLiteral("Especialidades"));
    Especialidades->sql().setLines({QStringLiteral("SELECT TRIM(CODESP) AS CODESP, NOME FROM ESPECIALIDADE"),
                                    QStringLiteral("WHERE INTERCONSULTA = 'S' ORDER BY NOME")});
    xEspecialidades = new db::DataSource(Especialidades, this);

    db::DataSet& e = *Exames1;
    e.addField(QStringLiteral("A_NOTAMED"), db::FieldType::Integer);
    for (const char* c : {"CODIGOCPS", "A_MEDICOS", "CODIGO", "A_CODIGO1"})
        e.addField(QString::fromLatin1(c), db::FieldType::Integer).required = true;
    e.addField(QStringLiteral("DATAHORA"), db::FieldType::DateTime).required = true;
    e.field(QStringLiteral("A_MEDICOS")).displayLabel = QStringLiteral("Profissional");
    e.field(QStringLiteral("DATAHORA")).displayLabel = QStringLiteral("Data");
    e.addField(QStringLiteral("A_CID"), db::FieldType::String, 4);
    e.addField(QStringLiteral("TIPOVISITA"), db::FieldType::String, 1);
    e.addField(QStringLiteral("ESPECIALIDADE"), db::FieldType::String, 4);
    e.addField(QStringLiteral("IMPRESSO"), db::FieldType::String, 1);
    e.addField(QStringLiteral("IMPORTADO"), db::FieldType::String, 1);
    e.addField(QStringLiteral("A_NOME"), db::FieldType::String, 40);

    e.beforeEdit = [this](db::DataSet&) {
        GuardaImpresso(QStringLiteral("alterar"));
        GuardaColetado();
    };
    e.afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("A_CODIGO1")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    };
    e.beforePost = [](db::DataSet& ds) {
        const QString tipo = ds.field(QStringLiteral("TIPOVISITA")).asString().trimmed();
        if ((tipo == QLatin1String("I") || tipo == QLatin1String("A")) &&
            ds.field(QStringLiteral("ESPECIALIDADE")).asString().trimmed().isEmpty())
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Favor definir a especialidade"));
    };
    e.afterPost = [this](db::DataSet&) { DepoisDeGravarCabecalho(); };
    e.afterOpen = [this](db::DataSet&) {
        AbreTratamentos();
        MostraCabecalho();
    };
    connect(xExames1, &db::DataSource::recordChanged, this, [this] { MostraCabecalho(); });
    connect(xExames1, &db::DataSource::stateChanged, this, [this] { AtualizaBotoes(); });
}

void TCad_NotaExame::Carrega(int codigocps)
{
    if (EmEdicao())
        Exames1->cancel();
    codigocps_ = codigocps;
    Exames1->close();
    Exames1->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    Exames1->open();
    Exames1->first();
    if (!Exames2->active())
        Exames2->open();
    ListaShow();
    PageControl1->setCurrentWidget(TabFicha);
}

// ---------------------------------------------------------------- include, edit, save, cancel

void TCad_NotaExame::IncluirClick()
{
    PageControl1->setCurrentWidget(TabFicha);
    db::DataSet& e = *Exames1;
    e.append();
    const QDateTime agora = QDateTime::currentDateTime();
    // Only shown: the stored number is drawn from the generator when the row is written.
    e.field(QStringLiteral("A_NOTAMED")).setValue(ProximoCodigo(QStringLiteral("GEN_EXAMES1"), e.database()));
    e.field(QStringLiteral("DATAHORA")).setValue(agora);
    e.field(QStringLiteral("CODIGOCPS")).setValue(codigocps_);
    e.field(QStringLiteral("CODIGO")).setValue(Dados->UsuarioLogado());
    e.field(QStringLiteral("A_CODIGO1")).setValue(Dados->UsuarioLogado());
    e.field(QStringLiteral("DATA1")).setValue(agora);
    e.field(QStringLiteral("DATA2")).setValue(agora);
    e.field(QStringLiteral("TIPOVISITA")).setValue(QStringLiteral("E"));
    const int medico = Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()
                           ? Dados->Vendedor->field(QStringLiteral("MEDICO")).asInteger()
                           : 0;
    if (medico != 0)
        e.field(QStringLiteral("A_MEDICOS")).setValue(medico);
    PainelEstoque->hide();
    EditData->setFocus();
}

void TCad_NotaExame::AlterarClick()
{
    PageControl1->setCurrentWidget(TabFicha);
    if (Exames1->isEmpty())
        return;
    Exames1->edit();
}

void TCad_NotaExame::ConfirmarClick()
{
    PageControl1->setCurrentWidget(TabFicha);
    if (!EmEdicao())
        return;
    Exames1->post();
}

void TCad_NotaExame::NaoConfirmarClick()
{
    PageControl1->setCurrentWidget(TabFicha);
    QWidget* foco = QApplication::focusWidget();
    for (ui::DBGrid* g : {GradeItens})
        if (foco && (foco == g || g->isAncestorOf(foco))) {
            if (db::DataSet* ds = g->dataSet())
                ds->cancel();
            return;
        }
    if (!ui::Dialogs::ask(QString::fromUtf8("Cancelar Atualizações no Registro?")))
        return;
    Exames2->cancel();
    Exames1->cancel();
}

void TCad_NotaExame::DepoisDeGravarCabecalho()
{
    if (posGravacao_)
        return;
    posGravacao_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{posGravacao_};
    Dados->conexoes().TransFatura->commitWork();
    const QVariant chave = Exames1->field(QStringLiteral("A_NOTAMED")).value();
    if (Atendimento().sus()) {
        Exames2->close();
        Exames2->param(QStringLiteral("A_NOTAMED")).setValue(chave);
        Exames2->open();
        const QString tipo = Exames1->field(QStringLiteral("TIPOVISITA")).asString().trimmed();
        if (Exames2->isEmpty() && (tipo == QLatin1String("I") || tipo == QLatin1String("A"))) {
            // The SUS specialist consultation of an interconsultation or follow-up.
            Exames2->append();
            Exames2->field(QStringLiteral("GRUPOSUS")).setValue(QStringLiteral("03"));
            Exames2->field(QStringLiteral("CODIGOAMB")).setValue(QStringLiteral("01010170"));
            Exames2->field(QStringLiteral("ESPECIALIDADE"))
                .setValue(Exames1->field(QStringLiteral("ESPECIALIDADE")).asString().trimmed());
            Exames2->post();
        }
    }
    VoltaAoCabecalho(chave);
}

void TCad_NotaExame::VoltaAoCabecalho(const QVariant& chave)
{
    Exames1->close();
    Exames1->open();
    if (chave.isNull() || !Exames1->locate(QStringLiteral("A_NOTAMED"), chave))
        Exames1->first();
}

// ---------------------------------------------------------------- delete

void TCad_NotaExame::ExcluirClick()
{
    PageControl1->setCurrentWidget(TabFicha);
    if (!Exames1->active() || Exames1->isEmpty() || EmEdicao())
        return;
    const QVariant numero = Exames1->field(QStringLiteral("A_NOTAMED")).value();
    db::Database& banco = *Exames1->database();
    db::Transaction* trans = Exames1->transaction();
    const QVariantMap chave{{QStringLiteral("N"), numero}};
    const bool itemImportado =
        !db::scalar(banco, QStringLiteral("SELECT FIRST 1 1 FROM EXAMES2 WHERE A_NOTAMED = :N AND CPSIMPOR IS NOT NULL"),
                    chave, trans)
             .isNull();
    if (Exames1->field(QStringLiteral("IMPORTADO")).asString().trimmed() == QLatin1String("S") || itemImportado)
        ui::Dialogs::refuse(ui::Error, QString::fromUtf8("Procedimentos já importados"));
    if (!ui::Dialogs::ask(QStringLiteral("Excluir Registro?")))
        return;
    GuardaImpresso(QStringLiteral("excluir"));
    try {
        // After the last answer, the request and its items locked and read again: another
        // desk may have charged or collected an item while the questions were open.
        db::Statement cabecalho(banco, trans);
        cabecalho.setSql(QStringLiteral("SELECT IMPORTADO FROM EXAMES1 WHERE A_NOTAMED = :N FOR UPDATE WITH LOCK"));
        cabecalho.param(QStringLiteral("N")).setValue(numero);
        cabecalho.execute();
        if (!cabecalho.next()) {
            cabecalho.close();
            trans->rollbackWork();
            Carrega(codigocps_);
            return;
        }
        bool importado = cabecalho.value(0).toString().trimmed() == QLatin1String("S");
        cabecalho.close();
        bool coletado = false;
        db::Statement itens(banco, trans);
        itens.setSql(QStringLiteral("SELECT CPSIMPOR, USERCOLETA FROM EXAMES2 WHERE A_NOTAMED = :N FOR UPDATE WITH LOCK"));
        itens.param(QStringLiteral("N")).setValue(numero);
        itens.execute();
        while (itens.next()) {
            importado = importado || !itens.value(0).isNull();
            coletado = coletado || !itens.value(1).isNull();
        }
        itens.close();
        if (importado)
            ui::Dialogs::refuse(ui::Error, QString::fromUtf8("Procedimentos já importados"));
        // A collected item belongs to the nursing chart's record: the request stays whole.
        if (coletado)
            ui::Dialogs::refuse(ui::Error, QString::fromUtf8("Procedimentos já coletado"));
        db::exec(banco, QStringLiteral("DELETE FROM EXAMES2 WHERE A_NOTAMED = :N"), chave, trans);
        db::exec(banco, QStringLiteral("DELETE FROM EXAMES1 WHERE A_NOTAMED = :N"), chave, trans);
        trans->commitWork();
    } catch (...) {
        trans->rollbackWork();
        Carrega(codigocps_);
        throw;
    }
    Carrega(codigocps_);
}

// ---------------------------------------------------------------- guards

void TCad_NotaExame::GuardaImpresso(const QString& acao)
{
    namespace x = WS_UNIDADE;
    if (Exames1->field(QStringLiteral("IMPRESSO")).asString().trimmed() != QLatin1String("S"))
        return;
    if (!x::Sim(QString::fromUtf8("Solicitação de Exame já Impresso, deseja ") + acao))
        throw db::Abort();
    if (!x::UsuarioMestre() && !x::Sim(QString::fromUtf8("Solicitação de Exame tem certeza mesmo\rUltima pergunta")))
        throw db::Abort();
}

void TCad_NotaExame::GuardaColetado()
{
    if (Exames2->active() && !Exames2->isEmpty() && !Exames2->field(QStringLiteral("USERCOLETA")).isNull())
        ui::Dialogs::error(QString::fromUtf8("Procedimentos já coletado"));
}

AtendimentoExame TCad_NotaExame::Atendimento() const
{
    return LeAtendimentoExame(codigocps_);
}
