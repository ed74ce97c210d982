// Page "Manutenção": bulk setting of a column on the selected origin rows, copying porte
// and other columns, names and aliases, and preparation notes between tables; and the
// small field rules of the detail pages (clearing buttons, kit key, name search, the SUS
// record-kind names).
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "billing/catalogue/procedures/xServicos.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

// Changes SERVICOS rows in bulk from the maintenance page and holds a few field rules of the
// detail pages. criaOperacoes builds the boxes and buttons; ligaOperacoes then connects them, so
// it has to run after it and after the pages that create DBEdit5 and w_CodEsp. The jobs work on
// two shared sets: ServicoOrigem supplies the rows to walk or copy from, and Servicos is the set
// that is edited and posted. The copy of preparation notes differs, reading Servicos and updating
// the target table by a direct statement. Jobs that edit Servicos row by row carry a guard that
// cancels a half-made edit when something throws.
const char* const kColunasApelido[] = {"APELIDO", "A_RESUMO", "A_NOME", "ORDEMSADT", "A_TIPO", "COTA",
                                       "CONTABIL", "A_FILME", "A_AUXILIO", "A_PORTE", "FPO", "LAB"};

QString nomeDoRegistro(const QString& codigo)
{
    // Exact match on the two-digit code: "01" finds a name, while "1" or an unknown code gives an
    // empty one. The names must fit the 30 characters of the calculated NOME field.
    static const std::pair<const char*, const char*> nomes[] = {
        {"01", "BPA (CONSOLIDADO)"},     {"02", "BPA (INDIVIDUALIZADO)"}, {"03", "AIH (PROC. PRINCIPAL)"},
        {"04", "AIH (PROC. ESPECIAL)"},  {"05", "AIH (PROC. SECUNDARIO)"}, {"06", "APAC (PROC. PRINCIPAL)"},
        {"07", "APAC (PROC.SECUNDARIO)"},
    };
    for (const auto& [c, n] : nomes)
        if (codigo == QLatin1String(c))
            return QString::fromLatin1(n);
    return {};
}

}  // namespace

void TCad_Servicos::criaOperacoes()
{
    auto* grupo = new QGroupBox(TelaManutencao);
    grupo->setObjectName(QStringLiteral("GroupBoxDefinicoes"));
    auto* l = new QGridLayout(grupo);
    // Builds one column of the grid: label, box and button, one under the other. The box and
    // button come in as references to the class's pointers, so the call also fills those members.
    auto linha = [&](int c, const QString& rotulo, QComboBox*& caixa, const char* nomeCaixa, const QStringList& itens,
                     QPushButton*& botao, const char* nomeBotao) {
        l->addWidget(new QLabel(rotulo, grupo), 0, c);
        caixa = new QComboBox(grupo);
        caixa->setObjectName(QString::fromLatin1(nomeCaixa));
        caixa->addItems(itens);
        // Adding items to an empty box selects the first one. Setting -1 undoes that, and the
        // click methods rely on it to tell that nothing was chosen.
        caixa->setCurrentIndex(-1);
        l->addWidget(caixa, 1, c);
        botao = new QPushButton(QStringLiteral("Processar"), grupo);
        botao->setObjectName(QString::fromLatin1(nomeBotao));
        l->addWidget(botao, 2, c);
    };
    linha(0, QStringLiteral("Autorização?"), ComboBox1, "ComboBox1", {"S", "N"}, BitBtn8, "BitBtn8");
    // BitBtn9Click stores the position in this list, not its text, so the items must stay 0 to 3
    // in order.
    linha(1, QStringLiteral("Grau Particip."), ComboBox2, "ComboBox2", {"0", "1", "2", "3"}, BitBtn9, "BitBtn9");
    linha(2, QStringLiteral("Ativo"), cb_ativop, "cb_ativop", {"S", "N"}, bt_pativo, "bt_pativo");
    // The first two characters of each caption are what gets stored, so a new entry must begin
    // with its two-digit code.
    linha(3, QStringLiteral("Grau Partic.TISS"), comboGrauPartTiss, "comboGrauPartTiss",
          {"00 - Cirurgião", "01 - Primeiro Auxiliar", "02 - Segundo Auxiliar", "03 - Terceiro Auxiliar",
           "04 - Quarto Auxiliar", "05 - Instrumentador", "06 - Anestesista", "07 - Auxiliar de Anestesista",
           "08 - Consultor", "09 - Perfusionista", "10 - Pediatra na sala de parto", "11 - Auxiliar SADT",
           "12 - Clínico", "13 - Intensivista"},
          bbGrauPartcTiss, "bbGrauPartcTiss");
    ImportaPorte = new QPushButton(QStringLiteral("Portes"), grupo);
    ImportaPorte->setObjectName(QStringLiteral("ImportaPorte"));
    ImportaPorte->setToolTip(QStringLiteral("Importar Portes Anestesicos de Outras Tabelas"));
    BotaoCopiaApelido = new QPushButton(QStringLiteral("Copiar Nomes e Apelidos"), grupo);
    BotaoCopiaApelido->setObjectName(QStringLiteral("BotaoCopiaApelido"));
    SpeedButton6 = new QPushButton(QStringLiteral("Copiar orientações"), grupo);
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton6->setToolTip(QStringLiteral("Copiar orientações para tabela destino"));
    l->addWidget(ImportaPorte, 0, 4);
    l->addWidget(BotaoCopiaApelido, 1, 4);
    l->addWidget(SpeedButton6, 2, 4);
    // TelaManutencao must already have a layout at this point.
    TelaManutencao->layout()->addWidget(grupo);
}

void TCad_Servicos::ligaOperacoes()
{
    // Puts a small clearing button beside an edit, under the same parent. The button pointer is a
    // reference, so the member is filled here; without a layout on the parent, the button is
    // created but not placed.
    auto junto = [this](ui::DBEdit* edit, QPushButton*& b, const char* nome, const QString& dica) {
        b = new QPushButton(QStringLiteral("X"), edit->parentWidget());
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        if (QLayout* l = edit->parentWidget()->layout())
            l->addWidget(b);
    };
    // Both clearing buttons must exist before the table below, which copies the pointer values as
    // they are at that moment.
    junto(DBEdit5, SpeedButton3, "SpeedButton3", QStringLiteral("Limpar campo Tabela Padrão TISS"));
    junto(w_CodEsp, spExcluiCodEsp, "spExcluiCodEsp", QStringLiteral("Limpar Especialidade"));
    const std::pair<QPushButton*, void (TCad_Servicos::*)()> botoes[] = {
        {bt_pativo, &TCad_Servicos::bt_pativoClick},
        {BitBtn8, &TCad_Servicos::BitBtn8Click},
        {BitBtn9, &TCad_Servicos::BitBtn9Click},
        {bbGrauPartcTiss, &TCad_Servicos::bbGrauPartcTissClick},
        {ImportaPorte, &TCad_Servicos::ImportaPorteClick},
        {BotaoCopiaApelido, &TCad_Servicos::BotaoCopiaApelidoClick},
        {SpeedButton6, &TCad_Servicos::SpeedButton6Click},
        {SpeedButton3, &TCad_Servicos::SpeedButton3Click},
        {spExcluiCodEsp, &TCad_Servicos::spExcluiCodEspClick},
    };
    for (const auto& [b, metodo] : botoes) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        auto m = metodo;
        ui::connect(b, &QPushButton::clicked, this, [this, m] { (this->*m)(); });
    }
    // The signal comes on Enter as well as on leaving the box, so either one starts the name
    // search.
    ui::connect(LabeledEdit1, &QLineEdit::editingFinished, this, [this] { LabeledEdit1Exit(); });

    // A summary typed longer than the column keeps its first characters; browsing stores nothing.
    db::Field* resumo = Servicos->findField(QStringLiteral("A_RESUMO"));
    // The field is added here if the set does not define it yet, so that the rule below has
    // something to hang on.
    if (!resumo)
        resumo = &Servicos->addField(QStringLiteral("A_RESUMO"), db::FieldType::String, 30);
    resumo->onSetText = [this](db::Field& f, const QString& texto) {
        if (Servicos->state() == db::State::Edit || Servicos->state() == db::State::Insert)
            f.setValue(texto.left(f.size > 0 ? f.size : 30));
    };

    // NOME is not a stored column: it is worked out from CODIGO for each row by nomeDoRegistro.
    ProcedimentoRegistro->addField(QStringLiteral("NOME"), db::FieldType::String, 30, db::FieldKind::Calculated);
    ProcedimentoRegistro->onCalcFields = [](db::DataSet& ds) {
        ds.field(QStringLiteral("NOME")).setValue(nomeDoRegistro(ds.field(QStringLiteral("CODIGO")).asString()));
    };
    // A new record kind is tied to the procedure current in Procedimentos at the time of
    // insertion.
    ProcedimentoRegistro->afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("COD_PROCEDIMENTO")).setValue(Procedimentos->field(QStringLiteral("CODIGO")).value());
    };
}

// Shared by the four "Processar" buttons: writes one value into one column of each origin row,
// through Servicos. The callers check their box first, so valor is a real choice here.
void TCad_Servicos::defineDaOrigem(const char* coluna, const QString& valor)
{
    exigeAlteracao();
    // If a set or post throws, the row is cancelled and Servicos does not stay in edit state.
    auto volta = qScopeGuard([this] {
        if (Servicos->state() != db::State::Browse)
            Servicos->cancel();
    });
    db::DataSet& o = *ServicoOrigem;
    if (o.active()) {
        // There is no first() here, so the walk starts at the row where ServicoOrigem stands. A
        // row that editaServico cannot bring into edit is passed over, and continue still moves on
        // to the next.
        for (; !o.eof() && !o.isEmpty(); o.next()) {
            // By the row's key: the very row selected, never another one of the same code.
            if (!editaServico(o.field(QStringLiteral("TABELA")).asInteger(),
                              o.field(QStringLiteral("CODIGOSERV")).asInteger()))
                continue;
            Servicos->field(QString::fromLatin1(coluna)).setValue(valor);
            Servicos->post();
        }
    }
    BotaoAbrirClick();
    ui::Dialogs::information(QStringLiteral("Atualização Processada."));
}

void TCad_Servicos::bt_pativoClick()
{
    // An index below zero means nothing was picked; the box starts that way in criaOperacoes.
    if (cb_ativop->currentIndex() < 0) {
        ui::Dialogs::warning(QStringLiteral("Você deve Informar um Tipo ATIVO S/N"));
        return;
    }
    defineDaOrigem("ATIVO", cb_ativop->currentText());
}

void TCad_Servicos::BitBtn8Click()
{
    if (ComboBox1->currentIndex() < 0) {
        ui::Dialogs::warning(QStringLiteral("Você deve Informar se precisa de Autorização S/N"));
        return;
    }
    defineDaOrigem("AUTORIZACAO", ComboBox1->currentText());
}

void TCad_Servicos::BitBtn9Click()
{
    if (ComboBox2->currentIndex() < 0) {
        ui::Dialogs::warning(QStringLiteral("Você deve Informar se precisa informar o grau de participacao 0/1/2/3..."));
        return;
    }
    // The position is padded to two digits: choosing the third item, index 2, stores "02".
    defineDaOrigem("GRAUPARTICIPACAO", QStringLiteral("%1").arg(ComboBox2->currentIndex(), 2, 10, QLatin1Char('0')));
}

void TCad_Servicos::bbGrauPartcTissClick()
{
    if (comboGrauPartTiss->currentIndex() < 0) {
        ui::Dialogs::warning(QStringLiteral("Você deve Informar se precisa informar o grau de participacao 0/1/2"));
        return;
    }
    // "06 - Anestesista" stores "06", the same two-digit form that BitBtn9Click writes into this
    // column.
    defineDaOrigem("GRAUPARTICIPACAO", comboGrauPartTiss->currentText().left(2));
}

// Copies one chosen column into the rows of the open list from another fee table, matching by
// A_CODAMB. The table number typed is the source; the rows changed are those of Servicos.
void TCad_Servicos::ImportaPorteClick()
{
    exigeAlteracao();
    const QString tabela = ui::Dialogs::inputBox(QStringLiteral("Tabela Origem dos Portes"),
                                                 QStringLiteral("Numero da Tabela"), QString());
    const QString opcao = ui::Dialogs::inputBox(
        QStringLiteral("Opção"),
        QStringLiteral("1-Porte, 2-Mneumonico, 3-Ativo,\r 4-Tipo de Procedimento\r5-DHE, 6-Vezes, 7-Grau de Participação"),
        QStringLiteral("1"));
    bool numero = false;
    // toInt gives 0 both for "0" and for text that is no number, so the flag tells the two apart.
    const int origem = tabela.trimmed().toInt(&numero);
    if (tabela.isEmpty() || !numero)
        return;
    if (!ui::Dialogs::confirm(QStringLiteral("Deseja Realmente Copiar?")))
        return;
    // A column name cannot be a bound parameter and has to be joined into the SQL text. It is
    // therefore taken from this fixed list and not from the typed answer.
    static const std::pair<const char*, const char*> kOpcoes[] = {
        {"1", "A_PORTE"}, {"2", "LAB"}, {"3", "ATIVO"}, {"4", "A_TIPO"},
        {"5", "DHE"},     {"6", "A_VEZES"}, {"7", "GRAUPARTICIPACAO"},
    };
    // An option outside 1 to 7 leaves this empty: no row is read or changed, and the closing
    // message reports 0.
    QString coluna;
    for (const auto& [o, c] : kOpcoes)
        if (opcao == QLatin1String(o))
            coluna = QString::fromLatin1(c);
    int atualizados = 0;
    Servicos->disableControls();
    // Covers the paths where something throws. The normal path dismisses it below, because the
    // controls must be enabled before the list is reopened and the message shown.
    auto volta = qScopeGuard([this] {
        if (Servicos->state() != db::State::Browse)
            Servicos->cancel();
        Servicos->enableControls();
    });
    if (!coluna.isEmpty()) {
        db::Statement fonte(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        // When the source table has the same code twice, the ordering makes the lowest CODIGOSERV
        // win on every run.
        fonte.setSql(QStringLiteral("select first 1 ") + coluna +
                     QStringLiteral(" from SERVICOS where TABELA = :TABELA and A_CODAMB = :A_CODAMB order by CODIGOSERV"));
        for (Servicos->first(); !Servicos->eof() && !Servicos->isEmpty(); Servicos->next()) {
            fonte.param(QStringLiteral("TABELA")).setValue(origem);
            fonte.param(QStringLiteral("A_CODAMB")).setValue(Servicos->field(QStringLiteral("A_CODAMB")).asString());
            fonte.execute();
            const bool achou = fonte.next();
            // The value is taken before close(), as the statement is executed again for the next
            // row.
            const QVariant valor = achou ? fonte.value(0) : QVariant();
            fonte.close();
            // A code missing from the source keeps its value instead of being blanked. Rows
            // already equal are neither posted nor counted.
            if (!achou || valor.toString() == Servicos->field(coluna).asString())
                continue;
            Servicos->edit();
            Servicos->field(coluna).setValue(valor);
            Servicos->post();
            ++atualizados;
        }
    }
    volta.dismiss();
    Servicos->enableControls();
    reabreServicos();
    ui::Dialogs::information(QStringLiteral("Termino da Copia. ") + QString::number(atualizados) +
                             QStringLiteral(" atualizados"));
}

// Copies the columns of kColunasApelido from the origin rows to the matching procedures of the
// destination table, writing only rows that differ.
void TCad_Servicos::BotaoCopiaApelidoClick()
{
    exigeAlteracao();
    // Each of the two tables needs a current row, since PADRAO, DESCRICAO and NUMERO are read from
    // them below.
    if (!TabOrigem->active() || TabOrigem->isEmpty() || !TabDestino->active() || TabDestino->isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja Copiar Apelidos dos Codigo da Tabela ") +
                              TabOrigem->field(QStringLiteral("DESCRICAO")).asString(),
                          ui::Warning))
        return;
    const bool sus = TabOrigem->field(QStringLiteral("PADRAO")).asString() == QLatin1String("8");
    const int destino = TabDestino->field(QStringLiteral("NUMERO")).asInteger();
    // The loop below has no first(), so it starts wherever this call leaves ServicoOrigem.
    BotaoAbrirClick();
    // Each pass narrows Servicos to a single code, so the guard reopens the usual list at the end,
    // also after an exception.
    auto volta = qScopeGuard([this] {
        if (Servicos->state() != db::State::Browse)
            Servicos->cancel();
        reabreServicos();
    });
    db::DataSet& o = *ServicoOrigem;
    auto daOrigem = [&o](const char* c) { return o.field(QString::fromLatin1(c)); };
    for (; o.active() && !o.eof() && !o.isEmpty(); o.next()) {
        const QString codigo = daOrigem("A_CODAMB").asString(), grupo = daOrigem("GRUPOSUS").asString();
        // The parameters must match the condition text: NOME is added to both together, or to
        // neither.
        QVariantMap p{{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("GRUPO"), grupo}};
        QString condicao = QStringLiteral("and S.A_CODAMB = :CODIGO and S.GRUPOSUS = :GRUPO");
        // Outside SUS a code may stand for another procedure: the name must match as well.
        if (!sus) {
            condicao += QStringLiteral(" and S.A_NOME = :NOME");
            p.insert(QStringLiteral("NOME"), daOrigem("A_NOME").asString());
        }
        abreServicosOnde(destino, condicao, p);
        w_Grupo1->setText(grupo);
        w_CodAmb1->setText(codigo);
        // No match, or a first row with another code, means there is nothing to copy to. When
        // several rows match, the one the set opens on is updated.
        if (Servicos->isEmpty() || Servicos->field(QStringLiteral("A_CODAMB")).asString() != codigo)
            continue;
        // The columns are compared as text, so one difference among them is enough to rewrite the
        // whole group.
        bool iguais = true;
        for (const char* c : kColunasApelido)
            iguais = iguais && Servicos->field(QString::fromLatin1(c)).asString() == daOrigem(c).asString();
        if (iguais)
            continue;
        Servicos->edit();
        // The field's value is copied, not the text used for the comparison. The list is shared
        // with the check above, so a column added to it is both compared and copied.
        for (const char* c : kColunasApelido)
            Servicos->field(QString::fromLatin1(c)).setValue(daOrigem(c).value());
        // CODIGO receives the logged user only while it is empty; A_CODIGO is replaced each time a
        // row is changed.
        const int usuario = Dados->UsuarioLogado();
        if (Servicos->field(QStringLiteral("CODIGO")).asString().isEmpty())
            Servicos->field(QStringLiteral("CODIGO")).setValue(QString::number(usuario));
        Servicos->field(QStringLiteral("A_CODIGO")).setValue(usuario);
        Servicos->post();
    }
    ui::Dialogs::information(QStringLiteral("Final de Processo de Copia de Apelidos!"));
}

// Copies OBSERVACAO from the open list to the rows of the same code in the table whose number is
// typed. Here the typed number is the destination, the reverse of ImportaPorteClick.
void TCad_Servicos::SpeedButton6Click()
{
    exigeAlteracao();
    ui::Dialogs::information(QStringLiteral("Esse procedimento irá copiar as orientações para os procedimentos de "
                                            "mesmo código. Digite o código da Tabela que receberá as informações: "));
    const QString tabela = ui::Dialogs::inputBox(QStringLiteral("Copiar observações"),
                                                 QStringLiteral("Digite o Código da tabela"), QString());
    bool numero = false;
    const int destino = tabela.trimmed().toInt(&numero);
    // Copying a table onto itself is skipped, as is an answer that is not a number. The closing
    // message appears in those cases too.
    if (numero && Servicos->active() && destino != Servicos->field(QStringLiteral("TABELA")).asInteger()) {
        db::Transaction& tr = *Dados->conexoes().TransFatura;
        // The updates share one unit of work, and commit is reached only after the last row has
        // gone through.
        db::UnitOfWork unidade(tr);
        db::Statement copia(*Dados->conexoes().Fatura, &tr);
        // Every target row with the code is updated. If the code appears twice in the list, the
        // later row's note is the one that stays, and an empty note replaces a filled one.
        copia.setSql(QStringLiteral("update SERVICOS set OBSERVACAO = :OBSERVACAO\n"
                                    "where TABELA = :TABELA and A_CODAMB = :A_CODAMB"));
        for (Servicos->first(); !Servicos->eof() && !Servicos->isEmpty(); Servicos->next()) {
            copia.param(QStringLiteral("OBSERVACAO")).setValue(Servicos->field(QStringLiteral("OBSERVACAO")).value());
            copia.param(QStringLiteral("TABELA")).setValue(destino);
            copia.param(QStringLiteral("A_CODAMB")).setValue(Servicos->field(QStringLiteral("A_CODAMB")).asString());
            copia.execute();
        }
        unidade.commit();
    }
    ui::Dialogs::information(QStringLiteral("Operação Finalizada"));
}

void TCad_Servicos::SpeedButton3Click()
{
    // An empty column needs no clearing, so the row is not edited and posted for nothing.
    if (!Servicos->active() || Servicos->field(QStringLiteral("TABPADRAOTISS")).asString().isEmpty())
        return;
    Servicos->edit();
    Servicos->field(QStringLiteral("TABPADRAOTISS")).clear();
    Servicos->post();
}

void TCad_Servicos::spExcluiCodEspClick()
{
    // Acts only while browsing: during an edit or insert, the post below would also store the rest
    // of the unfinished row.
    if (!Servicos->active() || Servicos->state() != db::State::Browse)
        return;
    Servicos->edit();
    Servicos->field(QStringLiteral("CODESP")).clear();
    Servicos->post();
}

void TCad_Servicos::DBEdit3KeyDown()
{
    if (!Consulta || !Servicos->active())
        return;
    Consulta->Label3->setText(QStringLiteral("Kits"));
    // Any result other than 1 leaves the row untouched.
    if (Consulta->ShowKits() != 1)
        return;
    // An edit or insert already under way is continued; only from browse does a new edit start.
    // Nothing is posted here, so the kit stays pending with the row's other changes.
    if (Servicos->state() == db::State::Browse)
        Servicos->edit();
    Servicos->field(QStringLiteral("KIT")).setValue(Consulta->Pacote());
}

void TCad_Servicos::LabeledEdit1Exit()
{
    const QString texto = LabeledEdit1->text().trimmed();
    if (texto.isEmpty() || !Servicos->active())
        return;
    // The typed text matches the beginning of A_NOME without regard to case, so "rad" can stop at
    // "Radiografia". The result is not checked.
    Servicos->locate(QStringLiteral("A_NOME"), texto, db::CaseInsensitive | db::PartialKey);
}
