// The rules every change of a catalogue row passes through, whichever page makes it:
// rights and the standard-table lock, the defaults of a new row, the field checks, the
// derived columns, the delete checks against the accounts, and the row total.
#include <QDateTime>
#include <QSet>
#include <QLabel>
#include <QTabWidget>

#include "billing/catalogue/procedures/xServicos.h"
#include "billing/catalogue/procedures/xServicosTipos.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "data/consulta/pickers/xCaixaCor.h"

namespace {

// Attaches the catalogue's rules to the events of Servicos, so that a change made by hand or by a
// bulk pass meets the same checks. Field validators refuse bad values, the before-events test
// rights and the standard table and fill derived columns, and the after-events commit. CHAnterior
// and EstadoGravacao carry facts from one event to a later one, while CopiandoTabela and
// PerguntaDel let other code switch parts of the rules off. The porte values are loaded before the
// list opens, because the calculated total needs them for its rows.
const QString kSoSN = QStringLiteral("Só é permitido \"S\" ou \"N\" para o valor do campo");

// A_AUXILIO 0 at every post, GRAUPARTICIPACAO at insert.
struct CodigoAuxiliar {
    // Compared with the whole code, not as a prefix.
    const char* codigo;
    bool zeraAuxilio;
    // Null when the code sets no GRAUPARTICIPACAO.
    const char* grau;
};
// The two effects are independent: "17120031" sets degree "04" but keeps its A_AUXILIO, while
// "17120039" zeroes A_AUXILIO and sets no degree.
constexpr CodigoAuxiliar kAuxiliares[] = {
    {"17120012", true, "01"}, {"17120020", true, "02"}, {"17120030", true, "03"},
    {"17120031", false, "04"}, {"17120039", true, nullptr},
};

// An empty result means that the code says nothing about the degree, and the caller then leaves
// the field as it is.
QString grauDoCodigo(const QString& codigo)
{
    for (const CodigoAuxiliar& a : kAuxiliares)
        if (codigo == QLatin1String(a.codigo))
            return a.grau ? QString::fromLatin1(a.grau) : QString();
    // Reached when no exact entry matched: "17120040" and "17120045" both give "06", while
    // "17120030" has already returned "03" from the table.
    return codigo.startsWith(QLatin1String("1712004")) ? QStringLiteral("06") : QString();
}

// Codes outside the table give false, so those starting with "1712004" get a degree but keep their
// A_AUXILIO.
bool zeraAuxilio(const QString& codigo)
{
    for (const CodigoAuxiliar& a : kAuxiliares)
        if (codigo == QLatin1String(a.codigo))
            return a.zeraAuxilio;
    return false;
}

// True as soon as one row of the table uses the procedure. The table name is put into the SQL text
// because a parameter cannot stand for a table, so pass fixed names here, as the callers do; the
// code itself is bound.
bool usadoEm(const char* tabela, int codigoserv)
{
    return !Dados->ValorSQL(
                  QStringLiteral("select first 1 1 from %1 where CODIGOSERV = :CODIGOSERV").arg(QLatin1String(tabela)),
                  {{QStringLiteral("CODIGOSERV"), codigoserv}})
                .isNull();
}

void primeiraLetra(db::Field& f, const QString& texto)
{
    // " S- Sim" becomes "S"; a blank caption stores an empty string.
    const QString t = texto.trimmed();
    f.setValue(t.isEmpty() ? QString() : t.left(1));
}

void soSN(db::Field& f)
{
    // The comparison is exact: "s", " S" and an empty text are refused as well.
    const QString v = f.asString();
    if (v != QLatin1String("S") && v != QLatin1String("N"))
        ui::Dialogs::refuse(ui::Error, kSoSN);
}

}  // namespace

void TCad_Servicos::commitWork() { Servicos->transaction()->commitWork(); }

// Sets up the fields and their handlers. The handlers capture this form and read its members when
// they fire, so the form must outlive their use.
void TCad_Servicos::ligaRegras()
{
    db::DataSet& s = *Servicos;
    auto campo = [&s](const char* nome, int tamanho) -> db::Field& {
        return s.addField(QString::fromLatin1(nome), db::FieldType::String, tamanho);
    };

    campo("A_CODAMB", 8).onValidate = [this](db::Field& f) {
        // Changing the code of an existing row skips both the duplicate search and the filling of
        // the degree.
        if (Servicos->state() != db::State::Insert)
            return;
        // The coalesce keeps two cases apart: a row found without a name gives an empty string,
        // and a null result means that no row has the code.
        const QVariant nome =
            Dados->ValorSQL(QStringLiteral("select first 1 coalesce(A_NOME, '') from SERVICOS\n"
                                           "where TABELA = :TABELA and A_CODAMB = :A_CODAMB"),
                            {{QStringLiteral("TABELA"), Servicos->field(QStringLiteral("TABELA")).value()},
                             {QStringLiteral("A_CODAMB"), f.asString()}});
        if (!nome.isNull()) {
            ui::Dialogs::error(QStringLiteral("Codigo já Cadastrado\r") + nome.toString());
            // Super users and sellers with SUPERACESSO "S" see the message but may go on with the
            // repeated code; for others the change is aborted.
            const bool superAcesso = Dados->Vendedor->field(QStringLiteral("SUPERACESSO")).asString() ==
                                     QLatin1String("S");
            if (!SuperUsuario() && !superAcesso)
                throw db::Abort();
        }
        const QString grau = grauDoCodigo(f.asString());
        if (!grau.isEmpty())
            Servicos->field(QStringLiteral("GRAUPARTICIPACAO")).setValue(grau);
    };
    // An empty value passes. The text is not trimmed, so spaces count towards the 10 characters.
    campo("A_CODINSS", 10).onValidate = [](db::Field& f) {
        // The system's plain message box: an information box of ours.
        if (!f.asString().isEmpty() && f.asString().size() != 10)
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Atenção! Codigo deve possuir 10 digitos"));
    };
    campo("A_TIPO", 1).onValidate = [](db::Field& f) {
        if (!servicos::TipoPermitido(f.asString()))
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Tipo de Procedimento não Permitido"));
    };
    // The lists of the detail page and of the list offer captions ("S- Sim", "I-Interno",
    // "A - AMBOS"); the column keeps the caption's first letter.
    for (const char* nome : {"A_TIPO", "PACOTE", "PACOTE1", "TIPOPROC", "BPA"}) {
        // A_TIPO was added above with its validator, so the existing field is reused; a name not
        // found is created with length 1.
        db::Field* f = s.findField(QString::fromLatin1(nome));
        (f ? *f : campo(nome, 1)).onSetText = primeiraLetra;
    }
    // A value other than S, N or P is aborted without a message of its own, unlike in the
    // neighbouring checks.
    campo("ATIVO", 1).onValidate = [](db::Field& f) {
        static const QSet<QString> validos{QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("P")};
        if (!validos.contains(f.asString()))
            throw db::Abort();
    };
    for (const char* nome : {"AUTORIZACAO", "AUTORIZACAOEMEG", "DHE"})
        campo(nome, 1).onValidate = soSN;
    campo("SOPARCEIRO", 1).onValidate = [](db::Field& f) {
        const QString v = f.asString();
        if (v != QLatin1String("S") && v != QLatin1String("A") && v != QLatin1String("N"))
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Somente são possiveis os seguintes valores:\r"
                                                          "S - Atendimentos c/ Obritoriedade do Parceiro\r"
                                                          "N - Não Obrigatório Parceiro\r"
                                                          "A - Aviso sobre Parceiro, não Obrigatório"));
    };
    // The amounts in reais as the clerk writes them ("150,00"); the columns' fields are made
    // at each open.
    s.afterOpen = [](db::DataSet& ds) {
        // Looked up with findField, so a query without one of these columns still opens.
        for (const char* nome : {"CH", "SP", "SADT", "TOTAL", "CUSTOEMBALAGEM"})
            if (db::Field* f = ds.findField(QString::fromLatin1(nome)))
                f->displayFormat = QStringLiteral("#,##0.00");
    };
    db::Field& total = s.addField(QStringLiteral("TotalGeral"), db::FieldType::Float, 0, db::FieldKind::Calculated);
    total.displayFormat = QStringLiteral("#,##0.00");
    // Loaded before the rows arrive, because the calculated total looks the values up; a porte
    // changed in the database shows after the next opening.
    s.beforeOpen = [this](db::DataSet&) { LePortes(); };
    s.onCalcFields = [this](db::DataSet& ds) {
        // While a table is being copied the total is left unset, which saves the lookups for rows
        // that nobody is reading yet.
        if (!CopiandoTabela)
            ds.field(QStringLiteral("TotalGeral")).setValue(TotalGeral(ds));
    };

    // A super user may insert without the right, but the standard table is closed even to super
    // users.
    s.beforeInsert = [this](db::DataSet&) {
        if (!direitos_.incluir && !SuperUsuario())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Você não tem permissão para Incluir!"));
        if (tabelaPadrao())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Não é permitido incluir tabela padrão do sistema!"));
        // A new row has no CH of its own from before: it stores 0 as the previous CH.
        CHAnterior = 0;
    };
    s.afterInsert = [this](db::DataSet& ds) {
        auto f = [&ds](const char* nome) -> db::Field& { return ds.field(QString::fromLatin1(nome)); };
        // The table number goes in first: the check on A_CODAMB reads it to look for duplicates
        // within the same table.
        f("TABELA").setValue(tabelaAtual());
        f("A_TIPO").setValue(TabelaHon->field(QStringLiteral("TIPO")).asString() == QLatin1String("H")
                                 ? QStringLiteral("H")
                                 : QStringLiteral("T"));
        f("GRUPOSUS").setValue(QStringLiteral("00"));
        f("EMPRESA").setValue(QStringLiteral("1"));
        f("A_SEXO").setValue(QStringLiteral("A"));
        f("A_MINIMO").setValue(0);
        f("A_MAXIMO").setValue(125);
        f("A_VEZES").setValue(999);
        for (const char* zero : {"INCIDENCIA", "A_FILME", "SADT", "A_PORTE", "SP", "CO", "CH", "A_AUXILIO", "ATOS",
                                 "PERMANENCIA", "TEMPO", "CUSTOEMBALAGEM"})
            f(zero).setValue(0);
        f("ANEST").setValue(QStringLiteral("0"));
        f("FATOR").setValue(1);
        f("UTI").setValue(QStringLiteral("S"));
        f("CC").setValue(QStringLiteral("S"));
        f("PACOTE").setValue(QStringLiteral("N"));
        f("PACOTE1").setValue(QStringLiteral("N"));
        f("ATIVO").setValue(QStringLiteral("S"));
        // "0" is not blank, so TotalGeral prices a new row by its porte values and not by the
        // plain sum.
        f("GRUPO").setValue(QStringLiteral("0"));
        f("TIPOFILME").clear();
        // CODIGO and DATA1 are set at insertion; a later edit renews A_CODIGO and DATA2 and leaves
        // these two alone.
        f("CODIGO").setValue(QString::number(Dados->UsuarioLogado()));
        const QDateTime agora = QDateTime::currentDateTime();
        f("DATA1").setValue(agora);
        f("DATA2").setValue(agora);
        // Filled in when CONTABIL holds exactly one row; with none or several there is no obvious
        // choice, and the field stays empty.
        if (Dados->ValorSQL(QStringLiteral("select count(*) from CONTABIL")).toInt() == 1)
            f("CONTABIL").setValue(Dados->ValorSQL(QStringLiteral("select CODIGO from CONTABIL")));
    };
    // Here a super user passes both tests, including the one on the standard table, which
    // insertion and deletion do not allow.
    s.beforeEdit = [this](db::DataSet& ds) {
        if (!SuperUsuario()) {
            if (!direitos_.alterar)
                ui::Dialogs::refuse(ui::Error, QStringLiteral("Você não tem permissão para Alterar!"));
            if (tabelaPadrao())
                ui::Dialogs::refuse(ui::Error, QStringLiteral("Não é permitido modificar tabela padrão do sistema!"));
        }
        // Kept now because the old CH is needed at post: a change from 100 to 120 stores 100 in
        // CH_ANTIGO. An edit that leaves CH alone stores its current value there.
        CHAnterior = ds.field(QStringLiteral("CH")).asFloat();
    };
    s.afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("A_CODIGO")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    };
    s.beforePost = [this](db::DataSet& ds) {
        auto f = [&ds](const char* nome) -> db::Field& { return ds.field(QString::fromLatin1(nome)); };
        if (zeraAuxilio(f("A_CODAMB").asString()))
            f("A_AUXILIO").setValue(0);
        // Saved for afterPost, which must tell a new row from an edited one when the post is
        // already over.
        EstadoGravacao = ds.state();
        // The first 30 characters of the name, taken once for a new row; renaming the row later
        // does not touch A_RESUMO.
        if (EstadoGravacao == db::State::Insert && !CopiandoTabela)
            f("A_RESUMO").setValue(f("A_NOME").asString().left(30));
        // Worked out at each post, so the print order follows a changed A_TIPO.
        f("ORDEM").setValue(servicos::OrdemDeGravacao(f("A_TIPO").asString()));
        // A copy keeps the CH_ANTIGO and COR it was given. Otherwise COR comes from ColorBox1, so
        // whatever the box shows at the moment of posting is stored.
        if (!CopiandoTabela) {
            f("CH_ANTIGO").setValue(CHAnterior);
            f("COR").setValue(QString::number(ColorBox1->cor()));
        }
    };
    s.afterPost = [this](db::DataSet& ds) {
        commitWork();
        if (EstadoGravacao == db::State::Insert && !CopiandoTabela) {
            // Read before the reopening, which gives up the current position; the locate then
            // returns to the new row.
            const QString codigo = ds.field(QStringLiteral("A_CODAMB")).asString();
            ds.reopen();
            ds.locate(QStringLiteral("A_CODAMB"), codigo);
        }
    };
    s.afterCancel = [this](db::DataSet& ds) { mostraCorDaLinha(ds); };
    s.afterDelete = [this](db::DataSet&) { commitWork(); };
    // Rights and the standard table are tested before the two lookups in the accounts, and the
    // question comes last, so it is put only for a row that may be deleted.
    s.beforeDelete = [this](db::DataSet& ds) {
        if (!direitos_.excluir && !SuperUsuario())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Você não tem permissão para Excluir!"));
        if (tabelaPadrao())
            ui::Dialogs::refuse(ui::Error,
                                QStringLiteral("Não é permitido excluir proecedimento na tabela padrão do sistema!"));
        const int codigo = ds.field(QStringLiteral("CODIGOSERV")).asInteger();
        if (usadoEm("CPS2", codigo))
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossivel Excluir pois já Existem CPS utilizando esse codigo"));
        if (usadoEm("INTER3", codigo))
            ui::Dialogs::refuse(ui::Error, QStringLiteral(
                                               "Impossivel Excluir pois já Existem CPS de Internamento utilizando esse codigo"));
        // "N", set by the clean-up of duplicates, silences the question alone; the checks above
        // still apply.
        if (PerguntaDel != QLatin1String("N") && !ui::Dialogs::ask(QStringLiteral("Eliminar o Registro?")))
            throw db::Abort();
    };

    DataSource1->onStateChange = [this](db::DataSource&) { EstadoMudou(); };
    DataSource1->onDataChange = [this](db::DataSource&, db::Field* f) { DadosMudaram(f); };
    DBGrid1->onEllipsis = [this](ui::DBGrid&, const QString& coluna) {
        if (coluna != QLatin1String("GRAUPARTICIPACAO") || !Consulta)
            return;
        Consulta->Label3->setText(QStringLiteral("GrauParticipacao"));
        if (Consulta->ShowGrauParticipacao() != 1)
            return;
        const int grau = Consulta->GrauParticipacao();
        // A row already being inserted or edited keeps its state and its unsaved values.
        if (Servicos->state() == db::State::Browse)
            Servicos->edit();
        // Padded to two digits, so 4 is stored as "04", the form used in kAuxiliares.
        Servicos->field(QStringLiteral("GRAUPARTICIPACAO")).setValue(QStringLiteral("%1").arg(grau, 2, 10, QLatin1Char('0')));
    };
}

void TCad_Servicos::ExcluirClick()
{
    if (!Servicos->active() || Servicos->isEmpty())
        return;
    const int codigo = Servicos->field(QStringLiteral("CODIGOSERV")).asInteger();
    // Tested here as well as in beforeDelete, so the user is not asked to confirm a deletion that
    // would then be refused.
    if (usadoEm("CPS2", codigo) || usadoEm("INTER3", codigo)) {
        ui::Dialogs::error(QStringLiteral("Existem procedimentos lançados em conta. Impossível exclusão"));
        return;
    }
    if (ui::Dialogs::message(ui::Confirmation, QStringLiteral("Excluir Registro?"), {ui::Button::Yes, ui::Button::No}) ==
        ui::Button::No)
        return;
    Servicos->remove();
    DBGrid1->setFocus();
}

void TCad_Servicos::LePortes()
{
    // Emptied first, so a porte deleted from the table does not survive a reopening. The keys are
    // trimmed, as CHB is before its lookup.
    portes_.clear();
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("select PORTE, VALOR from PORTE"));
    q.execute();
    while (q.next())
        portes_.insert(q.value(0).toString().trimmed(), q.value(1).toDouble());
    q.close();
}

// Has two ways to price a row. With a blank GRUPO it adds CH, CO and SP: 100, 20 and 30 give 150.
// Otherwise CH is multiplied by the value of the porte named in CHB, and CO by the value of "UCO":
// CH 2 at 150 plus CO 3 at 20 gives 360, and SP plays no part.
double TCad_Servicos::TotalGeral(db::DataSet& ds)
{
    auto f = [&ds](const char* nome) -> db::Field& { return ds.field(QString::fromLatin1(nome)); };
    if (f("GRUPO").asString().trimmed().isEmpty())
        return f("CH").asFloat() + f("CO").asFloat() + f("SP").asFloat();
    // The porte values are read once per opening of the list, not once per row.
    auto valorPorte = [this](const QString& porte) -> std::optional<double> {
        const auto it = portes_.constFind(porte);
        return it == portes_.cend() ? std::nullopt : std::optional<double>(*it);
    };
    double total = 0;
    const QString chb = f("CHB").asString().trimmed();
    // A blank CHB or a porte missing from the table makes this part 0, and the CO part can still
    // count.
    if (!chb.isEmpty())
        total = f("CH").asFloat() * valorPorte(chb).value_or(0);
    if (!f("CO").isNull())
        if (const auto uco = valorPorte(QStringLiteral("UCO")))
            total += *uco * f("CO").asFloat();
    return total;
}
