// How the plan charges materials and drugs: the differentiated charging list of the data
// module with the standard-product import, the TISS code alignment and the copy to
// another plan, and the percentages by group and price range.
#include "billing/catalogue/plans/xConvenios.h"

#include <QDate>
#include <QDateTime>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/convenios/xDadosConvenios.h"
#include "core/xPrecoMatMed.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "data/xFontePrecoMatMedDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The TISS code a new charging row takes: the first non-empty of TUSS and the
// Brasíndice code for drugs and special drugs, of TUSS and Simpro for other groups.
QString codigoTiss(const QString& grupo, const QString& tuss, const QString& tissbras, const QString& simpro)
{
    const bool medicamento = grupo.trimmed() == QLatin1String("72140011") || grupo.trimmed() == QLatin1String("72000002");
    // TUSS comes first for every group and the second candidate depends on the group. A drug with
    // a blank TUSS and a Brasíndice code " 123 " gives "123"; a material in the same position
    // would take its Simpro code. With neither code the result is "0", so the column is not left
    // empty.
    for (const QString& c : {tuss, medicamento ? tissbras : simpro})
        if (!c.trimmed().isEmpty())
            return c.trimmed();
    return QStringLiteral("0");
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the data sets, grids and buttons for charging materials and drugs. The data sets come
// first because the grids are bound to them. The calls at the end add further controls to the same
// tabs, so they must follow the grids and buttons made here.
void TCad_Convenios::criaMatMed()
{
    const TDados::Conexoes& c = Dados->conexoes();
    // The form is passed as parent, so the data set is destroyed together with it.
    ConvMatMedFaixa = new db::DataSet(c.Fatura, c.TransFatura, this);
    ConvMatMedFaixa->setObjectName(QStringLiteral("ConvMatMedFaixa"));
    ConvMatMedFaixa->sql().setLines({QStringLiteral("SELECT * FROM CONVMATMEDFAIXA WHERE CONVENIO = :CONVENIO"),
                                     QStringLiteral("ORDER BY TIPOMATMED, VALOR1")});
    ConvMatMedFaixa->setUpdateTable(QStringLiteral("CONVMATMEDFAIXA"), QStringLiteral("INDICE"));
    ConvMatMedFaixa->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CONVMATMEDFAIXA"));
    Dados->RegistraChave(*ConvMatMedFaixa, QStringLiteral("INDICE"));
    // A new range belongs to the selected plan and records who created it and when. The percentage
    // starts at 0, which beforePost refuses, so the user has to enter one before the row can be
    // saved.
    ConvMatMedFaixa->afterInsert = [this](db::DataSet& d) {
        d.field(QStringLiteral("CONVENIO")).setValue(CodigoAtual());
        d.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        d.field(QStringLiteral("DATAUSER1")).setValue(QDateTime::currentDateTime());
        d.field(QStringLiteral("PERCENTUAL")).setValue(0);
    };
    ConvMatMedFaixa->afterEdit = [](db::DataSet& d) {
        d.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        d.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
    };
    // Both ends of the validity period and a percentage other than zero are required. A negative
    // percentage is accepted.
    ConvMatMedFaixa->beforePost = [](db::DataSet& d) {
        if (d.field(QStringLiteral("INICIO")).isNull() || d.field(QStringLiteral("FIM")).isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Favor informar a validade."));
        if (d.field(QStringLiteral("PERCENTUAL")).isNull() || d.field(QStringLiteral("PERCENTUAL")).asFloat() == 0)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Favor o percentual."));
    };
    ConvMatMedFaixa->afterPost = [](db::DataSet& d) { Dados->PacienteAfterPost(d); };
    ConvMatMedFaixa->afterDelete = ConvMatMedFaixa->afterPost;

    Aumentos = new db::DataSet(c.Fatura, c.TransFatura, this);
    Aumentos->setObjectName(QStringLiteral("Aumentos"));
    // The empty second line is a slot: FiltroAumentosClick replaces the line at index 1 with a
    // date condition or clears it again. Any change to these lines must keep that position. The
    // left join keeps an increase in the list even if its item is no longer in MATMED, with an
    // empty name.
    Aumentos->sql().setLines({QStringLiteral("SELECT P.*, M.A_NOME, (P.VALORNOVO - P.VALORANT) AS DIFERENCA "
                                             "FROM PRECOPLANSERV P LEFT JOIN MATMED M ON (M.CODIGOMM = P.CODIGO) "
                                             "WHERE P.CONVENIO = :CONVENIO"),
                              QString(), QStringLiteral("ORDER BY P.DATA, (P.VALORNOVO - P.VALORANT)")});
    {
        using enum db::FieldType;
        // A_NOME and DIFERENCA come from the query and not from PRECOPLANSERV, so they are marked
        // as joined. DIFERENCA is the new price less the old: 10 raised to 12 shows 2, and a
        // reduction shows a negative value.
        dados::declaraCampos(*Aumentos, {{"INDICE", Integer}, {"CONVENIO", Integer}, {"CODIGO", Integer},
                                         {"DATA", DateTime}, {"VALORANT", Float}, {"VALORNOVO", Float},
                                         {"A_NOME", String, 50, dados::Juntado},
                                         {"DIFERENCA", Float, 0, dados::Juntado}});
    }
    Aumentos->setUpdateTable(QStringLiteral("PRECOPLANSERV"), QStringLiteral("INDICE"));
    Aumentos->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PRECOPLANSERV"));
    Dados->RegistraChave(*Aumentos, QStringLiteral("INDICE"));
    Aumentos->afterInsert = [this](db::DataSet& d) { d.field(QStringLiteral("CONVENIO")).setValue(CodigoAtual()); };
    Aumentos->afterPost = [](db::DataSet& d) { Dados->PacienteAfterPost(d); };
    Aumentos->afterDelete = Aumentos->afterPost;

    // Gives the price of an item on a date. It is held as a function so that another pricing can
    // be put in its place, and the standard-product import below calls it once for each item.
    PrecoDoItem = [](int codigoMM, const QDate& data) {
        TFontePrecoMatMedDados fonte(*Dados);
        return PrecoMatMedConvenio(fonte, codigoMM, data);
    };

    // The grid shows the PrecoM data set of the shared data module, so filters and cursor moves
    // made there by other code are seen here too. FATOR appears under the heading "Divisor".
    GridMatMed = grade(TabMatMed, DadosConvenios->PrecoM, "GridMatMed",
                       {{"CODIGOMM", "Código"}, {"A_NOME", "Nome"}, {"CODIGOCONV", "Código Conv."},
                        {"CODTISS", "Cod. TISS/TUSS"}, {"TABELA", "Tab. Tiss"}, {"VALOR", "Valor"}, {"FATOR", "Divisor"},
                        {"UNITARIO", "Unitário"}, {"BLOQUEADO", "Bloqueado"}, {"A_CODAMB", "Tipo"},
                        {"UNIDADE_MEDIDA", "Unid. Medida"}, {"DESC_MEDIDA", "Descrição Unid. Medida"}});
    ImportarCadastroMatMed = servicos::botao(QStringLiteral("Importar Cadastro Mat/Med "), "ImportarCadastroMatMed", TabMatMed);
    CopiarMatMed = servicos::botao(QStringLiteral("Copiar para o convênio número..."), "CopiarMatMed", TabMatMed);
    TabMatMed->layout()->addWidget(ImportarCadastroMatMed);
    TabMatMed->layout()->addWidget(CopiarMatMed);
    GridFaixa = grade(TabFaixa, ConvMatMedFaixa, "GridFaixa",
                      {{"TIPOMATMED", "Tipo MatMed"}, {"VALOR1", "De Valor"}, {"VALOR2", "Até Valor"},
                       {"INICIO", "Data Inicio"}, {"FIM", "Data Fim"}, {"PERCENTUAL", "Percentual %"}});
    GridAumentos = grade(TabAumentos, Aumentos, "GridAumentos",
                         {{"CODIGO", "Código"}, {"A_NOME", "Nome"}, {"DATA", "Data"}, {"VALORANT", "Valor Anterior"},
                          {"VALORNOVO", "Valor Novo"}, {"DIFERENCA", "Diferença"}});
    FiltroAumentos = servicos::botao(QStringLiteral("Filtro"), "FiltroAumentos", TabAumentos);
    TabAumentos->layout()->addWidget(FiltroAumentos);
    connect(FiltroAumentos, &QPushButton::clicked, this, [this] { ui::guarded([this] { FiltroAumentosClick(); }); });
    connect(ImportarCadastroMatMed, &QPushButton::clicked, this, [this] { ui::guarded([this] { ImportarCadastroMatMedClick(); }); });
    connect(CopiarMatMed, &QPushButton::clicked, this, [this] { ui::guarded([this] { CopiarMatMedClick(); }); });
    criaImportacoes();
    criaRestricaoMM();
    criaBuscasMatMed();
    criaListas();
}

// Adds to the plan the active items of the general catalogue that it does not have yet, priced on
// a date the user gives. The missing items are read into memory, then priced, inserted and
// committed one by one.
void TCad_Convenios::ImportarCadastroMatMedClick()
{
    namespace u = WS_UNIDADE;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja Realmente fazer a importação dos produtos padrão?")))
        return;
    const QString texto = ui::Dialogs::inputBox(QStringLiteral("Data base Preço"), QStringLiteral("Data"),
                                                QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    const QDate base = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!base.isValid())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("'") + texto + QStringLiteral("' não é uma data válida"));
    const int codigo = CodigoAtual();
    // The pricing reads the shared plan: it stands on this one while the import runs.
    if (Dados->Convenio) {
        if (!Dados->Convenio->active())
            Dados->Convenio->open();
        // PrecoDoItem receives just the item and the date, not the plan. The shared record must
        // therefore be moved before the first price is asked for.
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), codigo);
    }
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    struct Item {
        int codigo;
        QString nome, grupo, tissbras, simpro, tuss, tabela;
    };
    // The whole list is read before any insert, because every item ends the shared transaction
    // with a commit or a rollback and an open cursor on it would not survive that.
    std::vector<Item> itens;
    {
        db::Statement st(banco, tr);
        // Items the plan already has are left out, so a repeated import adds just what is missing.
        // COALESCE matters for items without a group: comparing null with '99999999' is neither
        // true nor false, and the row would be dropped.
        st.setSql(QStringLiteral("SELECT M.CODIGOMM, M.A_NOME, M.A_CODAMB, M.TISSBRAS, M.SIMPRO, M.TUSS, M.TABELA FROM MATMED M "
                                 "WHERE M.A_ATIVO = 'S' AND COALESCE(M.A_CODAMB, '') <> '99999999' "
                                 "AND NOT EXISTS (SELECT 1 FROM MATMEDCONV C WHERE C.CONVENIO = :CONVENIO "
                                 "AND C.CODIGOMM = M.CODIGOMM) ORDER BY M.A_NOME"));
        st.param(QStringLiteral("CONVENIO")).setValue(codigo);
        st.execute();
        while (st.next())
            itens.push_back({st.value(0).toInt(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString(),
                             st.value(4).toString(), st.value(5).toString(), st.value(6).toString()});
    }
    // The button stays disabled for the length of the loop and is enabled again after it. Standard
    // exceptions are caught for each item, so a failing one does not skip that step.
    ImportarCadastroMatMed->setEnabled(false);
    for (const Item& item : itens) {
        // A failing item is reported and the import goes on with the next one.
        try {
            const util::Currency valor = PrecoDoItem(item.codigo, base).roundedToCents();
            // The price is the one for the base date, but DATA records today. USUARIO, AGORA, IP
            // and VERSAO are missing from the list of values below, so ComCarimbo has to add them.
            // An empty table code is stored as null.
            db::exec(banco,
                     QStringLiteral("INSERT INTO MATMEDCONV (INDICE, CODIGOMM, A_CODAMB, DATA, CONVENIO, CODIGOCONV, "
                                    "BLOQUEADO, VALOR, CODTISS, TABELA, GENERICO, FATOR, USER1, DATA1, IP1, VERSAO1) VALUES "
                                    "(NEXT VALUE FOR GEN_MATMEDP, :CODIGOMM, :A_CODAMB, :DATA, :CONVENIO, :CODIGOCONV, "
                                    "'C', :VALOR, :CODTISS, :TABELA, 'S', 1, :USUARIO, :AGORA, :IP, :VERSAO)"),
                     ComCarimbo({{"CODIGOMM", item.codigo},
                                 {"A_CODAMB", item.grupo},
                                 {"DATA", QDateTime(QDate::currentDate(), QTime(0, 0))},
                                 {"CONVENIO", codigo},
                                 {"CODIGOCONV", item.grupo.trimmed()},
                                 {"VALOR", valor.toDouble()},
                                 {"CODTISS", u::codigoTiss(item.grupo, item.tuss, item.tissbras, item.simpro)},
                                 {"TABELA", item.tabela.isEmpty() ? QVariant() : QVariant(item.tabela)}}),
                     tr);
            // Committing item by item limits the rollback below to the one that failed; those
            // inserted before it stay.
            tr->commitWork();
        } catch (const std::exception&) {
            tr->rollbackWork();
            ui::Dialogs::error(QStringLiteral("Erro ao importar produto ->") + item.nome);
        }
    }
    ImportarCadastroMatMed->setEnabled(true);
    // A closed list is left closed. An open one is read again, since the inserts went past the
    // data set.
    if (DadosConvenios->PrecoM->active())
        DadosConvenios->PrecoM->reopen();
    ui::Dialogs::information(QStringLiteral("Final da Importação !!! Cobrança diferenciada nos Materiais e Medicamentos"));
}

// Brings the numeric TISS codes of the listed items to the given number of digits. The data set is
// used for reading, and the changes are written by direct updates in a single commit.
void TCad_Convenios::AlinhaCodigosTiss(int digitos)
{
    db::DataSet& ds = *DadosConvenios->PrecoM;
    if (!ds.active())
        ds.open();
    // The changes are collected during the walk and written afterwards, so the updates and the
    // commit do not disturb the data set while it is being read.
    std::vector<std::pair<QVariant, QString>> mudancas;
    for (ds.first(); !ds.eof(); ds.next()) {
        const QString tiss = ds.field(QStringLiteral("CODTISS")).asString().trimmed();
        bool numero = false;
        const qlonglong valor = tiss.toLongLong(&numero);
        // Empty codes, codes with other characters and codes of the right length are left alone.
        // With 8 digits, "123" becomes "00000123", and "0000000123" loses two zeros to give the
        // same. A number with more than 8 significant digits keeps them, because rightJustified
        // does not cut.
        if (!tiss.isEmpty() && tiss.size() != digitos && numero)
            mudancas.emplace_back(ds.field(QStringLiteral("INDICE")).value(),
                                  QString::number(valor).rightJustified(digitos, u'0'));
    }
    db::Transaction* tr = Dados->conexoes().TransFatura;
    for (const auto& [indice, codigo] : mudancas)
        db::exec(*Dados->conexoes().Fatura, QStringLiteral("UPDATE MATMEDCONV SET CODTISS = :CODTISS WHERE INDICE = :INDICE"),
                 {{"CODTISS", codigo}, {"INDICE", indice}}, tr);
    tr->commitWork();
    // The updates went straight to the table, so the open list still holds the old codes until it
    // is read again.
    ds.reopen();
}

// Copies charging rows of the current plan to another one. The target and the right to change the
// table are settled first, then the row keys are gathered, and the database makes the copies from
// those keys.
void TCad_Convenios::CopiarMatMedClick()
{
    const std::optional<int> destino = ConvenioDaCopia(
        QStringLiteral("Informe o codigo do Convênio para inserir os dados da Cobrança diferenciada nos Mat/Med.."));
    if (!destino)
        return;
    if (!VerificaAcesso(TDadosConvenios::DireitoMatMed(), 0, 0, 0, QStringLiteral("P")))
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Você não tem permissão para alterar, incluir ou excluir itens "
                                                            "nesta tabela"));
    db::DataSet& lista = *DadosConvenios->PrecoM;
    if (!lista.active() || lista.isEmpty())
        return;
    // From the current row to the last of the list as filtered.
    std::vector<QVariant> indices;
    // Gathering the keys moves the cursor to the end of the list. The bookmark puts the user back
    // on the row where the copy was started.
    const db::Bookmark marca = lista.bookmark();
    for (; !lista.eof(); lista.next())
        indices.push_back(lista.field(QStringLiteral("INDICE")).value());
    lista.gotoBookmark(marca);
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // Each row is copied inside the database under a new key, with its value rounded to two places
    // and its original user and date stamps. An item the target already has is skipped. The
    // inserts share one transaction, so if the list holds the same item twice, the second copy
    // already finds the first and is skipped as well.
    for (const QVariant& indice : indices)
        db::exec(*Dados->conexoes().Fatura,
                 QStringLiteral("INSERT INTO MATMEDCONV (INDICE, CONVENIO, CODIGOMM, VALOR, CODIGOCONV, DATA2, BLOQUEADO, "
                                "QTDE, INTERVALO, CODTISS, OBS, A_CODAMB, NOVONOME, USER1, DATA1, USER2, VERSAO1, VERSAO2, "
                                "IP1, IP2, GENERICO, FATOR, ACRESCDESCON, GENER_ETICO, VENCIMENTO, DATA, TABELA) "
                                "SELECT NEXT VALUE FOR GEN_MATMEDP, :DESTINO, M.CODIGOMM, ROUND(M.VALOR, 2), M.CODIGOCONV, "
                                "M.DATA2, M.BLOQUEADO, M.QTDE, M.INTERVALO, M.CODTISS, M.OBS, M.A_CODAMB, M.NOVONOME, "
                                "M.USER1, M.DATA1, M.USER2, M.VERSAO1, M.VERSAO2, M.IP1, M.IP2, M.GENERICO, M.FATOR, "
                                "M.ACRESCDESCON, M.GENER_ETICO, M.VENCIMENTO, M.DATA, M.TABELA FROM MATMEDCONV M "
                                "WHERE M.INDICE = :INDICE AND NOT EXISTS (SELECT 1 FROM MATMEDCONV D "
                                "WHERE D.CONVENIO = :DESTINO AND D.CODIGOMM = M.CODIGOMM)"),
                 {{"DESTINO", *destino}, {"INDICE", indice}}, tr);
    // One commit covers the whole copy. An error before this point leaves the loop with none of
    // the rows committed.
    tr->commitWork();
    ui::Dialogs::information(QStringLiteral("Termino da Cópia"));
}

// Limits the list of increases to one day, or shows them all again when the answer is blank. An
// invalid date is refused while the list is still open with its earlier filter.
void TCad_Convenios::FiltroAumentosClick()
{
    const QString texto = ui::Dialogs::inputBox(QStringLiteral("Filtro"), QStringLiteral("Data"));
    QDate data;
    if (!texto.trimmed().isEmpty()) {
        data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid())
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("'") + texto + QStringLiteral("' não é uma data válida"));
    }
    Aumentos->close();
    // Fills or clears the slot left free in the query in criaMatMed. The cast drops the time of
    // day, so an increase recorded at 14:30 still matches its date. The invalid QDate left by a
    // blank answer is what clears the line.
    Aumentos->sql().setLine(1, data.isValid() ? QStringLiteral("AND CAST(P.DATA AS DATE) = :DATA") : QString());
    // The DATA parameter exists only while the condition is in the query, so it is set after the
    // text has changed and under the same test. The plan is set again too, before the query is
    // opened.
    if (data.isValid())
        Aumentos->param(QStringLiteral("DATA")).setValue(data);
    Aumentos->param(QStringLiteral("CONVENIO")).setValue(CodigoAtual());
    Aumentos->open();
}
