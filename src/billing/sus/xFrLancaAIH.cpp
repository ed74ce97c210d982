// The frame's datasets, its loading, the record shown and the bar's buttons.
#include "billing/sus/xFrLancaAIH.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "core/xMostraAuditoria.h"
#include "core/xParametros.h"
#include "data/xDataSetFatura.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

using db::FieldType;

// Builds the frame in an order that matters: CriaDados makes the datasets and sources, CriaTelas
// the controls, LigaValidacoes the field checks, and AtualizaBotoes comes last because it
// dereferences the five buttons, whose pointers have no initial value in the class. After that the
// dataset events drive the frame: opening CPSSUSAIH refreshes the count, scrolling it shows the
// row, and a state change of its source switches the buttons. Nothing is loaded until CarregaAIH
// is called.
TFrLancaAIH::TFrLancaAIH(TDados& dados, QWidget* parent) : QFrame(parent), dados_(dados)
{
    setObjectName(QStringLiteral("FrLancaAIH"));
    // A cancelled dialog returns an empty string, so whoever calls this must take an empty name as
    // no file chosen.
    EscolheArquivo = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("Arquivos texto (*.TXT);;Todos os arquivos (*.*)"));
    };
    CriaDados();
    CriaTelas();
    LigaValidacoes();
    AtualizaBotoes();
}

TFrLancaAIH::~TFrLancaAIH() = default;

void TFrLancaAIH::CriaDados()
{
    CPSSUSAIH = DataSetFatura(dados_, this, "CPSSUSAIH",
                              {"SELECT * FROM CPSSUSAIH", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY AIH_NUM_AIH"});
    // The AIH number is the row's key: an update or delete goes by the number it was read with.
    CPSSUSAIH->setUpdateTable(QStringLiteral("CPSSUSAIH"), QStringLiteral("AIH_NUM_AIH"));
    dados_.RegistraChave(*CPSSUSAIH, QStringLiteral("AIH_NUM_AIH"));
    // The :CODIGOCPS of the select comes from the master's current row, which is why no code here
    // sets that parameter on CPSSUSAIH.
    CPSSUSAIH->setMasterSource(dados_.xCPS1);
    DSCPSSUSAIH = FonteNomeada(CPSSUSAIH, this, "DSCPSSUSAIH");

    CPSSUSAIH_REGCIVIL = DataSetFatura(dados_, this, "CPSSUSAIH_REGCIVIL",
                                       {"SELECT * FROM CPSSUSAIH_REGCIVIL", "WHERE CODIGOCPS = :CODIGOCPS",
                                        "ORDER BY INDICE"});
    CPSSUSAIH_REGCIVIL->setUpdateTable(QStringLiteral("CPSSUSAIH_REGCIVIL"), QStringLiteral("INDICE"));
    CPSSUSAIH_REGCIVIL->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSSUSAIH_REGCIVIL"));
    dados_.RegistraChave(*CPSSUSAIH_REGCIVIL, QStringLiteral("INDICE"));
    // A new civil registry row needs its owner at once. It takes CODIGOCPS from the AIH shown, and
    // from the attendance itself while there is no AIH row to read.
    CPSSUSAIH_REGCIVIL->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOCPS")).setValue(CPSSUSAIH->active() && !CPSSUSAIH->isEmpty()
                                                            ? CPSSUSAIH->field(QStringLiteral("CODIGOCPS")).value()
                                                            : dados_.CPS1->field(QStringLiteral("CODIGOCPS")).value());
    };
    CPSSUSAIH_REGCIVIL->afterPost = [this](db::DataSet& d) { dados_.PacienteAfterPost(d); };
    CPSSUSAIH_REGCIVIL->afterDelete = [this](db::DataSet& d) { dados_.PacienteAfterPost(d); };
    DSREGCIVIL = FonteNomeada(CPSSUSAIH_REGCIVIL, this, "DSREGCIVIL");

    // Line 1 carries the treatment restriction when the AIH has one.
    AIHPROC = DataSetFatura(dados_, this, "AIHPROC",
                            {"SELECT * FROM AIHPROC(:NUMAIH, 1)", "",
                             "ORDER BY CASE WHEN XPRINCIPAL IS NULL OR XPRINCIPAL = '' THEN 1 ELSE 0 END, XPRINCIPAL, "
                             "ORDEMSUS, LINHA"});
    DSAIHPROC = FonteNomeada(AIHPROC, this, "DSAIHPROC");

    // Line 3 carries the state's condition when the AIH's state is known.
    Municipio = DataSetFatura(dados_, this, "Municipio",
                              {"SELECT CADMUN.MUNCOD, CADMUN.MUNNOMEX, CADMUN.UFCOD, CADUF.UFSIGLA",
                               "FROM CADMUN LEFT JOIN CADUF ON (CADUF.UFCOD = CADMUN.UFCOD)", "WHERE 1 = 1", "",
                               "ORDER BY CADMUN.MUNNOMEX"});
    DSMunicipio = FonteNomeada(Municipio, this, "DSMunicipio");

    Tratamento = DataSetFatura(dados_, this, "Tratamento", {"SELECT TRATAMENTO, NOME FROM TRATAMENTO", "ORDER BY NOME"});
    DSTratamento = FonteNomeada(Tratamento, this, "DSTratamento");

    // The LEFT JOIN keeps the occupied bed's row even when LEITOS has no match; RESUMO and NUMERO
    // are then null.
    LeitoPac = DataSetFatura(dados_, this, "LeitoPac",
                             {"SELECT O.*, L.RESUMO, L.NUMERO FROM OCUPLEITO2020(CURRENT_DATE, 'S') O",
                              "LEFT JOIN LEITOS L ON (L.LEITO = O.CODLEITO)", "WHERE O.CODIGOCPS = :CODIGOCPS"});

    // Declared before the first open: the rules hang on these fields.
    struct Declarado {
        const char* nome;
        FieldType tipo;
        // Length of the text fields; the numeric and date entries pass 0.
        int tamanho;
    };
    // This is not the whole row. Columns used elsewhere in the frame, such as AIH_PAC_UF and
    // USER2, are not declared here and have to come from the SELECT *.
    static const Declarado declarados[] = {
        {"AIH_NUM_AIH", FieldType::String, 13},  {"CODIGOCPS", FieldType::Integer, 0},
        {"AIH_IDENT", FieldType::String, 2},     {"AIH_APRES", FieldType::String, 6},
        {"AIH_DT_INT", FieldType::DateTime, 0},  {"AIH_DT_SAI", FieldType::DateTime, 0},
        {"AIH_DOC_MED_SOLIC", FieldType::String, 15}, {"AIH_DOC_MED_RESP", FieldType::String, 15},
        {"AIH_DOC_MED_AUTORIZADOR", FieldType::String, 15}, {"AIH_CNPJ_EMPR", FieldType::String, 14},
        {"AIH_PAC_CNS", FieldType::String, 15},  {"AIH_PAC_CEP", FieldType::String, 8},
        {"AIH_PAC_MUNICIPIO", FieldType::String, 6}, {"AIH_PAC_NACIO", FieldType::String, 3},
        {"AIH_CID_PRI", FieldType::String, 5},   {"AIH_CID_SEC", FieldType::String, 5},
        {"AIH_CID_C_ASS", FieldType::String, 5}, {"AIH_CID_MOR", FieldType::String, 5},
        {"AIH_LQ_CID_IND", FieldType::String, 5}, {"AIH_NEO_MESES", FieldType::String, 1},
        {"AIH_NEO_PESO", FieldType::Integer, 0}, {"TRATAMENTO", FieldType::Integer, 0},
        {"MED1", FieldType::Integer, 0},         {"MED2", FieldType::Integer, 0},
        {"AIH_PROC_SOLIC", FieldType::String, 10}, {"AIH_PROC_REA", FieldType::String, 10},
        {"AIH_CLINICA", FieldType::String, 2},   {"AIH_LQ_METODO1", FieldType::SmallInt, 0},
        {"AIH_LQ_METODO2", FieldType::SmallInt, 0}, {"AIH_LQ_INSTR", FieldType::SmallInt, 0},
        {"AIH_LQ_GESTANTE_ALTO_RISCO", FieldType::String, 1}, {"AIH_PAC_TIPO_DOC", FieldType::SmallInt, 0},
        {"AIH_VINC_PREV", FieldType::String, 1}, {"AIH_CAR_INT", FieldType::String, 2},
        {"AIH_MOT_COB", FieldType::String, 2},   {"AIH_PAC_SEXO", FieldType::String, 1},
        {"AIH_PAC_RACA_COR", FieldType::String, 2}, {"AIH_MUDANCA_PROC", FieldType::String, 1},
        {"AIH_MODALIDADE", FieldType::String, 2}, {"AIH_NEO_SAIDA", FieldType::String, 1},
    };
    for (const Declarado& d : declarados)
        CPSSUSAIH->addField(QString::fromLatin1(d.nome), d.tipo, d.tamanho);
    // The four calculated names have no column in the table. They get their values in
    // CalculaCampos, reached through onCalcFields.
    CPSSUSAIH->addField(QStringLiteral("NomeProcSolicitado"), FieldType::String, 20, db::FieldKind::Calculated);
    CPSSUSAIH->addField(QStringLiteral("NomeProcPrincipal"), FieldType::String, 20, db::FieldKind::Calculated);
    CPSSUSAIH->addField(QStringLiteral("NomeCidPrincipal"), FieldType::String, 40, db::FieldKind::Calculated);
    CPSSUSAIH->addField(QStringLiteral("NomeCidSecundario"), FieldType::String, 20, db::FieldKind::Calculated);
    for (const char* data : {"AIH_DT_INT", "AIH_DT_SAI"})
        CPSSUSAIH->field(QString::fromLatin1(data)).displayFormat = QStringLiteral("dd/mm/yyyy");

    CPSSUSAIH->onCalcFields = [this](db::DataSet& ds) { CalculaCampos(ds); };
    // Append fires this, so a row added by hand starts with the attendance's defaults. An import
    // skips it.
    CPSSUSAIH->onNewRecord = [this](db::DataSet&) {
        if (!importando_)
            PreencheInclusao(AtendimentoAtual());
    };
    // The change stamp is written as the row enters edit, not when it is posted, so DATA2 takes
    // the time the edit began. An insertion does not pass through here.
    CPSSUSAIH->afterEdit = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP2")).setValue(IPLocal);
        ds.field(QStringLiteral("VERSAO2")).setValue(VersaoPrograma);
    };
    CPSSUSAIH->beforePost = [this](db::DataSet& ds) { AntesDePostar(ds); };
    CPSSUSAIH->afterPost = [this](db::DataSet& ds) { DepoisDePostar(ds); };
    CPSSUSAIH->afterDelete = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    // During an import nothing is shown: the rows follow one another unseen.
    CPSSUSAIH->afterScroll = [this](db::DataSet&) {
        if (!importando_)
            MostraRegistro();
    };
    // AtualizaContagem ends by showing the record, so a fresh open needs no separate call for
    // that.
    CPSSUSAIH->afterOpen = [this](db::DataSet&) {
        if (!importando_)
            AtualizaContagem();
    };
    // The include, alter and cancel handlers never touch the buttons themselves; they rely on this
    // signal to switch them.
    connect(DSCPSSUSAIH, &db::DataSource::stateChanged, this, [this] { AtualizaBotoes(); });
    // A null field means the notice is not about one value. Those are ignored here, since moving
    // to another row is already covered by afterScroll.
    connect(DSCPSSUSAIH, &db::DataSource::dataChanged, this, [this](db::Field* f) {
        if (f && !importando_)
            MostraRegistro();
    });
}

void TFrLancaAIH::CarregaAIH(int Codigocps)
{
    (void)Codigocps;   // the attendance Dados.CPS1 stands on: the master link fills it
    // Closing first makes the select run again for the attendance CPS1 stands on now. The open
    // then fires afterOpen, which updates the count and the record shown.
    CPSSUSAIH->close();
    CPSSUSAIH->open();
    Tratamento->close();
    Tratamento->open();
    PageControlIAH->setCurrentIndex(0);
    QString valida;
    BuscaParametro(QStringLiteral("ValidaNumAIH"), valida);
    // Only an exact capital S turns the check on; any other value, a lower-case s included, turns
    // it off.
    ValidaAIH = valida == QLatin1String("S");
}

// Returns a snapshot by value, so later moves of CPS1 do not alter what a caller already holds.
TFrLancaAIH::Atendimento TFrLancaAIH::AtendimentoAtual() const
{
    // The imported attendance wins before CPS1 is even looked at.
    if (atendimentoImportado_)
        return *atendimentoImportado_;
    Atendimento a;
    db::DataSet& c = *dados_.CPS1;
    // With no attendance to read, the result keeps its defaults: codes 0, texts empty, dates
    // invalid. Callers have to cope with that.
    if (!c.active() || c.isEmpty())
        return a;
    auto s = [&c](const char* n) { return c.field(QString::fromLatin1(n)).asString(); };
    // A null date column gives an invalid QDateTime, not a real date, so test isValid() before
    // calculating with it.
    auto dt = [&c](const char* n) { return c.field(QString::fromLatin1(n)).value().toDateTime(); };
    a.codigocps = c.field(QStringLiteral("CODIGOCPS")).asInteger();
    a.codigopac = c.field(QStringLiteral("CODIGOPAC")).asInteger();
    a.dataFat = dt("A_DATAFAT");
    a.dataSaida = dt("DATASAIDA");
    a.dataAutoriza = dt("DATAAUTORIZA");
    a.tipoAtend1 = s("TIPOATEND1");
    a.origem = s("ORIGEM");
    a.tipoAltaTiss = s("TIPOALTATISS");
    a.grupoSus = s("GRUPOSUS");
    a.principal = s("PRINCIPAL");
    a.cid = s("A_CID");
    a.responsavel = s("RESPONSAVEL");
    a.cpfMedico = s("CPFMEDICO");
    a.solCremeb = s("SOLCREMEB");
    a.ufCremebSol = s("UFCREMEBSOL");
    a.confia = s("CONFIA");
    a.ala = c.field(QStringLiteral("A_ALA")).asInteger();
    a.leito = c.field(QStringLiteral("A_LEITO")).asInteger();
    // The pointer is tested before the dataset, as Paciente may be null. When there is no patient
    // row the sex stays empty.
    if (dados_.Paciente && dados_.Paciente->active() && !dados_.Paciente->isEmpty())
        a.sexo = dados_.Paciente->field(QStringLiteral("SEXO")).asString();
    return a;
}

void TFrLancaAIH::AtualizaContagem()
{
    int n = 0;
    if (CPSSUSAIH->active() && !CPSSUSAIH->isEmpty()) {
        // The number is asked of the database by the shown row's CODIGOCPS. With no row the query
        // is skipped and the label reads "nº AIHs: 0".
        n = db::scalar(*dados_.conexoes().Fatura, QStringLiteral("SELECT COUNT(*) FROM CPSSUSAIH WHERE CODIGOCPS = :C"),
                       {{QStringLiteral("C"), CPSSUSAIH->field(QStringLiteral("CODIGOCPS")).value()}},
                       dados_.conexoes().TransFatura)
                .toInt();
        // The municipality list is reloaded only when the AIH has a state to narrow it by, and
        // before MostraRegistro runs.
        if (!CPSSUSAIH->field(QStringLiteral("AIH_PAC_UF")).asString().trimmed().isEmpty())
            RecarregaMunicipios();
    }
    LabelNumAIHs->setText(QStringLiteral("nº AIHs: %1").arg(n));
    MostraRegistro();
}

// False for both Browse and Inactive, so a true result also means the dataset is open.
bool TFrLancaAIH::Editando() const
{
    return CPSSUSAIH->state() == db::State::Edit || CPSSUSAIH->state() == db::State::Insert;
}

// An edit or insertion already under way is left as it is, with its pending values. On a closed
// dataset this does nothing, so the call alone does not guarantee a writable row.
void TFrLancaAIH::PoeEmEdicao()
{
    if (CPSSUSAIH->state() == db::State::Browse)
        CPSSUSAIH->edit();
}

void TFrLancaAIH::AtualizaBotoes()
{
    // An inactive dataset is neither browsing nor editing, so all five buttons go off. Including
    // needs no existing row; altering and deleting do.
    const bool navegando = CPSSUSAIH->state() == db::State::Browse;
    BotaoIncluir->setEnabled(navegando);
    BotaoAlterar->setEnabled(navegando && !CPSSUSAIH->isEmpty());
    BotaoExcluir->setEnabled(navegando && !CPSSUSAIH->isEmpty());
    BotaoSalvar->setEnabled(Editando());
    BotaoCancelar->setEnabled(Editando());
}

void TFrLancaAIH::BotaoIncluirClick()
{
    // The state is tested again here because the method is public and can be called without the
    // button, whose enabled state would otherwise be the only guard.
    if (CPSSUSAIH->state() == db::State::Browse)
        CPSSUSAIH->append();
}

void TFrLancaAIH::BotaoAlterarClick()
{
    if (CPSSUSAIH->state() == db::State::Browse && !CPSSUSAIH->isEmpty())
        CPSSUSAIH->edit();
}

void TFrLancaAIH::BotaoExcluirClick()
{
    // Deletion goes by AIH_NUM_AIH, so a row with a blank number is refused before the question is
    // asked.
    if (!CPSSUSAIH->active() || CPSSUSAIH->state() != db::State::Browse || CPSSUSAIH->isEmpty() ||
        CPSSUSAIH->field(QStringLiteral("AIH_NUM_AIH")).asString().trimmed().isEmpty())
        return;
    if (ui::Dialogs::ask(QStringLiteral("Deseja realmente Excluir?")))
        CPSSUSAIH->remove();
}

void TFrLancaAIH::BotaoCancelarClick()
{
    // Outside an edit or insertion there is nothing to abandon, so the question is not put.
    if (CPSSUSAIH->state() == db::State::Browse || CPSSUSAIH->state() == db::State::Inactive)
        return;
    if (ui::Dialogs::ask(QStringLiteral("Você gostaria realmente de abortar as alterações?")))
        CPSSUSAIH->cancel();
}

void TFrLancaAIH::BotaoAuditoriaClick()
{
    if (!CPSSUSAIH->active() || CPSSUSAIH->isEmpty())
        return;
    auto f = [this](const char* n) { return CPSSUSAIH->field(QString::fromLatin1(n)).asString(); };
    // The order is uneven: both users, both dates, then address and version pair by pair. All
    // eight are texts, so a swapped pair would still compile and show the wrong stamp.
    MostraAuditoria(f("USER1"), f("USER2"), f("DATA1"), f("DATA2"), f("IP1"), f("VERSAO1"), f("IP2"), f("VERSAO2"));
}

void TFrLancaAIH::BotaoAvancarClick()
{
    // The move comes first because AbreProcedimentos reads the number and treatment of the current
    // row. Only that tab needs the reload: the civil registry goes by attendance, which is the
    // same for the neighbouring AIH.
    CPSSUSAIH->next();
    if (PageControlIAH->currentWidget() == TabProcedimentos)
        AbreProcedimentos();
}

void TFrLancaAIH::BotaoVoltarClick()
{
    // As in BotaoAvancarClick, the list must be reloaded after the move, not before it.
    CPSSUSAIH->prior();
    if (PageControlIAH->currentWidget() == TabProcedimentos)
        AbreProcedimentos();
}

void TFrLancaAIH::BuscarAIHClick()
{
    const std::optional<QString> numero = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!numero)
        return;
    // The search covers the whole table, not just the attendance shown, and FIRST 1 keeps it to a
    // single row. A null result means the number was not found.
    const QVariant codigo =
        db::scalar(*dados_.conexoes().Fatura, QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPSSUSAIH WHERE AIH_NUM_AIH = :N"),
                   {{QStringLiteral("N"), numero->trimmed()}}, dados_.conexoes().TransFatura);
    if (codigo.isNull()) {
        ui::Dialogs::warning(QStringLiteral("AIH não Encontrada"));
        return;
    }
    // The frame does not move by itself; the host has to load the attendance found.
    if (AbreAtendimento)
        AbreAtendimento(codigo.toInt());
}

void TFrLancaAIH::TabMudou(int indice)
{
    // An index of -1, sent when no tab is current, gives a null widget that matches neither tab,
    // so both detail datasets are closed.
    QWidget* aba = PageControlIAH->widget(indice);
    if (aba == TabProcedimentos)
        AbreProcedimentos();
    else
        AIHPROC->close();
    if (aba == TabRegistroCivil) {
        CPSSUSAIH_REGCIVIL->close();
        // The parameter is set by hand between close and open, as this dataset has no master
        // source to fill it.
        CPSSUSAIH_REGCIVIL->param(QStringLiteral("CODIGOCPS")).setValue(dados_.CPS1->field(QStringLiteral("CODIGOCPS")).value());
        CPSSUSAIH_REGCIVIL->open();
    } else {
        CPSSUSAIH_REGCIVIL->close();
    }
}

void TFrLancaAIH::AbreProcedimentos()
{
    // Closed before the test, so that an empty AIH list leaves no procedures of an earlier AIH on
    // view.
    AIHPROC->close();
    if (!CPSSUSAIH->active() || CPSSUSAIH->isEmpty())
        return;
    const QVariant tratamento = CPSSUSAIH->field(QStringLiteral("TRATAMENTO")).value();
    AIHPROC->sql().setLine(1, tratamento.isNull() ? QString() : QStringLiteral("WHERE TRATAMENTO = :TRATAMENTO"));
    AIHPROC->param(QStringLiteral("NUMAIH")).setValue(CPSSUSAIH->field(QStringLiteral("AIH_NUM_AIH")).asString());
    if (!tratamento.isNull())
        AIHPROC->param(QStringLiteral("TRATAMENTO")).setValue(tratamento);
    // The CASE in the select's ORDER BY gives 0 to rows with XPRINCIPAL filled and 1 to null or
    // empty ones, so the filled rows lead; ORDEMSUS and LINHA settle the rest.
    AIHPROC->open();
}
