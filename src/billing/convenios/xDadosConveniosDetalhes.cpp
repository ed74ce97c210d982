// The rules of the plan's rule tables: the situation lock, the link to the plan and the
// defaults of a new row, the stamps, the one-letter flags, the code ranges, the specialty
// and service look-ups, and the commit after every store.
#include "billing/convenios/xDadosConvenios.h"
#include "billing/convenios/xPoeCampo.h"

#include <QDateTime>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// One-letter columns keep the first character of the text chosen in a control.
void cortaCurtos(db::DataSet& ds)
{
    // Only text columns of size 1 get the handler, so a choice such as "Sim" is cut to "S" while
    // wider texts keep their own handling. The loop runs over the fields that exist at this
    // moment, so the dataset must have its fields before it is passed in.
    for (const auto& f : ds.fields())
        if (f->dataType() == db::FieldType::String && f->size == 1)
            f->onSetText = [](db::Field& campo, const QString& texto) { TDados::CortaTexto(campo, texto, 1); };
}

}  // namespace WS_UNIDADE
}  // namespace

// Compares LIBERADO of the plan open in this module with "N" at the moment of the call. Any other
// value is refused, an empty one included. It is meant for the before events, where a refusal
// stops the insert, edit or delete before the row changes.
void TDadosConvenios::exigeConvenioNormal()
{
    if (Convenio->field("LIBERADO").asString() != QLatin1String("N"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Situação do Convênio não Permite modificações"));
}

// Puts the same validation on each named field. The message and both switches are captured by
// value because the handlers run long after this call has ended. aviso picks the warning dialog
// instead of the error one, and vazioRecusado decides whether an empty flag is refused too.
void TDadosConvenios::ligaFlagsSN(db::DataSet& ds, std::initializer_list<const char*> campos, const QString& mensagem,
                                  bool aviso, bool vazioRecusado)
{
    for (const char* nome : campos)
        ds.field(QString::fromLatin1(nome)).onValidate = [mensagem, aviso, vazioRecusado](db::Field& f) {
            const QString v = f.asString();
            // The comparison is case sensitive: "S" and "N" pass, "s" is refused. Empty text
            // passes only when vazioRecusado is false.
            if (v == QLatin1String("S") || v == QLatin1String("N") || (v.isEmpty() && !vazioRecusado))
                return;
            ui::Dialogs::refuse(aviso ? ui::Warning : ui::Error, mensagem);
        };
}

// Wires the events once for the whole life of the datasets, which must therefore exist already.
// Before events are assigned directly, so a later assignment to the same event would replace the
// rule; after events go through Encadeia, because several rules share them.
void TDadosConvenios::ligaRegrasDetalhes()
{
    // A delete goes through the same PacienteAfterPost as a store, so both are handled alike.
    const auto confirma = [this](db::DataSet& ds) {
        TDados::Encadeia(ds.afterPost, [this](db::DataSet& d) { dados_.PacienteAfterPost(d); });
        TDados::Encadeia(ds.afterDelete, [this](db::DataSet& d) { dados_.PacienteAfterPost(d); });
    };
    // The plan number is read when the row is inserted, not when the rule is wired, so a new row
    // belongs to whichever plan is open by then.
    const auto doPlano = [this](db::DataSet& ds) {
        TDados::Encadeia(ds.afterInsert, [this](db::DataSet& d) { d.field("CONVENIO").setValue(Convenio->field("CONVENIO").value()); });
    };

    // PrecoM is not in this list because ligaRegrasPrecoM, called at the end, gives it its own
    // before events with a different rule for editing.
    for (db::DataSet* ds : {ConvPorte, Contatos, ServicoC, EspecialidadeC, PlanoSaude, Precos, ConvenioInflacao, ConvPlano}) {
        const db::DataSet::Event trava = [this](db::DataSet&) { exigeConvenioNormal(); };
        ds->beforeInsert = trava;
        ds->beforeEdit = trava;
        ds->beforeDelete = trava;
    }
    // PrecoM2 is left out: it is opened by INDICE rather than as a detail of the plan, and its new
    // rows get no CONVENIO here.
    for (db::DataSet* ds : {ConvPorte, Contatos, PlanoSaude, ConvPlano, ServicoC, EspecialidadeC, PrecoM, Precos,
                            ConvenioInflacao, ConvServicos, Tabelas})
        doPlano(*ds);
    for (db::DataSet* ds : {ConvPorte, Contatos, ServicoC, EspecialidadeC, PrecoM, PrecoM2, PlanoSaude, Precos,
                            ConvenioInflacao, ConvPlano, ConvServicos, Tabelas, NumeraGuia, LogConvenio})
        confirma(*ds);
    for (db::DataSet* ds : {ServicoC, ConvServicos, PrecoM, PrecoM2, ConvenioInflacao, ConvPlano})
        WS_UNIDADE::cortaCurtos(*ds);

    // Kept as functions so that each stamp takes the time and the user of the insert or edit
    // itself, not those of the moment the rules were wired.
    const auto agora = [] { return QDateTime::currentDateTime(); };
    const auto usuario = [this] { return dados_.UsuarioLogado(); };

    TDados::Encadeia(ServicoC->afterInsert, [](db::DataSet& d) {
        PoeCampo(d, "AUTORIZA", QStringLiteral("S"));
        PoeCampo(d, "SINTETICO", QStringLiteral("N"));
    });
    TDados::Encadeia(EspecialidadeC->afterInsert, [](db::DataSet& d) {
        for (const char* c : {"ELETIVO", "EMERGENCIA", "INTERNAMENTO"})
            PoeCampo(d, c, QStringLiteral("S"));
    });
    TDados::Encadeia(PrecoM->afterInsert, [=](db::DataSet& d) {
        PoeCampo(d, "GENERICO", QStringLiteral("S"));
        PoeCampo(d, "FATOR", 1);
        PoeCampo(d, "USER1", usuario());
        PoeCampo(d, "DATA1", agora());
    });
    // An edit stamps only USER2 here; USER1 and DATA1 keep telling who created the price and when.
    TDados::Encadeia(PrecoM->afterEdit, [=](db::DataSet& d) { PoeCampo(d, "USER2", usuario()); });
    TDados::Encadeia(PrecoM2->afterInsert, [=](db::DataSet& d) {
        PoeCampo(d, "USER1", usuario());
        // Unlike the other creation stamps, this one holds the date at midnight, without the time
        // of day.
        PoeCampo(d, "DATAUSER1", QDateTime(QDate::currentDate(), QTime(0, 0)));
        PoeCampo(d, "IP", IPLocal);
        PoeCampo(d, "VERSAO", VersaoPrograma);
    });
    TDados::Encadeia(PrecoM2->afterEdit, [](db::DataSet& d) {
        PoeCampo(d, "IP1", IPLocal);
        PoeCampo(d, "VERSAO1", VersaoPrograma);
    });
    // In this table the logged-in user goes into CODIGO, not into a USER1 column.
    TDados::Encadeia(Precos->afterInsert, [=](db::DataSet& d) { PoeCampo(d, "CODIGO", usuario()); });
    TDados::Encadeia(ConvenioInflacao->afterInsert, [=](db::DataSet& d) {
        PoeCampo(d, "USER1", usuario());
        PoeCampo(d, "DATAUSER1", agora());
        PoeCampo(d, "IP", IPLocal);
        PoeCampo(d, "VERSAO", VersaoPrograma);
    });
    TDados::Encadeia(ConvenioInflacao->afterEdit, [=](db::DataSet& d) {
        PoeCampo(d, "USER2", usuario());
        PoeCampo(d, "DATAUSER2", agora());
        PoeCampo(d, "IP1", IPLocal);
        PoeCampo(d, "VERSAO1", VersaoPrograma);
    });
    // The handlers below keep a reference to this connection and a copy of the transaction
    // pointer, so both objects must outlive the datasets.
    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    TDados::Encadeia(ConvServicos->afterInsert, [=, &banco](db::DataSet& d) {
        // A step of 0 reads the generator without advancing it: with the generator at 41 the new
        // row gets 42.
        PoeCampo(d, "INDICE", db::scalar(banco, QStringLiteral("SELECT GEN_ID(GEN_CONVSERVICOS, 0) + 1 FROM RDB$DATABASE"), {}, tr));
        PoeCampo(d, "USER1", usuario());
        PoeCampo(d, "DATA1", agora());
        // Mind the column numbers: here IP1 and VERSAO1 belong to the insert and IP2 and VERSAO2
        // to the edit, while in ConvenioInflacao the insert fills IP and VERSAO and the edit fills
        // IP1 and VERSAO1.
        PoeCampo(d, "IP1", IPLocal);
        PoeCampo(d, "VERSAO1", VersaoPrograma);
    });
    TDados::Encadeia(ConvServicos->afterEdit, [=](db::DataSet& d) {
        PoeCampo(d, "USER2", usuario());
        PoeCampo(d, "DATA2", agora());
        PoeCampo(d, "IP2", IPLocal);
        PoeCampo(d, "VERSAO2", VersaoPrograma);
    });
    TDados::Encadeia(Tabelas->afterInsert, [=](db::DataSet& d) {
        PoeCampo(d, "USER1", usuario());
        PoeCampo(d, "DATA1", agora());
    });

    // The three flags of ServicoC must be filled in, and a wrong one is an error; the flags of the
    // tables below may stay empty and are refused with a warning.
    ligaFlagsSN(*ServicoC, {"AMB", "EMG", "INTER"}, QStringLiteral("Posseiveis somente valores S=Sim ou N=Não"), false, true);
    ligaFlagsSN(*EspecialidadeC, {"ELETIVO", "EMERGENCIA", "INTERNAMENTO"},
                QStringLiteral("Opção invalida. Somente permitido S ou N"), true, false);
    ligaFlagsSN(*PrecoM, {"GENERICO"}, QStringLiteral("Opção invalida. Somente permitido S ou N"), true, false);
    ligaFlagsSN(*Tabelas, {"CBHPM"}, QStringLiteral("Só Permitido (S/N)"), true, false);

    ServicoC->beforePost = [&banco, tr](db::DataSet& d) {
        const QString inicial = d.field("CODIGOAMB1").asString();
        const QString final_ = d.field("CODIGOAMB2").asString();
        // CHECK_SERVCONVENIODUPLO is asked only for a new row; a positive QTDE refuses it. An
        // edited row goes straight to the check of the range order.
        if (d.state() == db::State::Insert) {
            const QVariant qtde = db::scalar(banco,
                                             QStringLiteral("SELECT QTDE FROM CHECK_SERVCONVENIODUPLO(:INDICE, :CONVENIO, "
                                                            ":CODIGOAMB1, :CODIGOAMB2)"),
                                             {{"INDICE", d.field("INDICE").value()},
                                              {"CONVENIO", d.field("CONVENIO").value()},
                                              {"CODIGOAMB1", inicial},
                                              {"CODIGOAMB2", final_}},
                                             tr);
            if (qtde.toInt() > 0)
                ui::Dialogs::refuse(ui::Error, QStringLiteral("Item Já cadastrado para essa faixa de código. Impossível inclusão"));
        }
        // Both codes are compared as text, character by character, which matches numeric order for
        // codes of equal length. Equal codes are accepted, giving a range of a single code.
        if (inicial > final_)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("O código inicial não pode ser maior que o código final"));
    };

    // Looks the specialty up, then checks that the plan does not have it yet, and only after both
    // checks fills NOME and CODIGOAMB. The code after each refusal relies on refuse not returning.
    EspecialidadeC->field("ESPECIALIDADE").onValidate = [this, &banco, tr](db::Field& f) {
        db::Statement st(banco, tr);
        st.setSql(QStringLiteral("SELECT NOME, CODIGOAMB FROM ESPECIALIDADE WHERE CODESP = :CODESP"));
        st.param(QStringLiteral("CODESP")).setValue(f.asString());
        st.execute();
        if (!st.next())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Codigo de Especialidade não Cadatrada"));
        // Name and code are copied out before the statement is closed, as the row is no longer
        // there to read afterwards.
        const QString nome = st.value(0).toString();
        const QVariant codigo = st.value(1);
        st.close();
        const QVariant repetida = db::scalar(banco,
                                             QStringLiteral("SELECT FIRST 1 1 FROM ESPECCONVENIO WHERE CONVENIO = :CONVENIO "
                                                            "AND ESPECIALIDADE = :ESPECIALIDADE"),
                                             {{"CONVENIO", Convenio->field("CONVENIO").value()}, {"ESPECIALIDADE", f.asString()}}, tr);
        if (!repetida.isNull())
            ui::Dialogs::refuse(ui::Error,
                                QStringLiteral("Especialidade já cadastrada para este convênio, não permitida duplicidade"));
        f.dataSet().field("NOME").setValue(nome);
        f.dataSet().field("CODIGOAMB").setValue(codigo);
    };

    // Finds the service behind the typed code, first in the plan's TABHON table and then in its
    // TABTAXA table, and fills the row from it.
    ConvServicos->field("A_CODAMB").onValidate = [this, &banco, tr](db::Field& f) {
        const QString codigo = f.asString().trimmed();
        if (codigo.isEmpty())
            throw db::Abort();
        db::DataSet& planos = *dados_.Convenio;
        // The argument tabela is the name of a plan field; the value of that field is what limits
        // TABELA. The plan is read from the main data module's Convenio, not from this module's
        // own, so that dataset has to stand on the right plan.
        const auto busca = [&](const char* tabela, bool soAtivos) {
            db::Statement st(banco, tr);
            st.setSql(QStringLiteral("SELECT FIRST 1 CODIGOSERV, A_NOME, ATIVO FROM SERVICOS WHERE A_CODAMB = :A_CODAMB "
                                     "AND TABELA = :TABELA") +
                      (soAtivos ? QStringLiteral(" AND COALESCE(ATIVO, '') <> 'N'") : QString()));
            st.param(QStringLiteral("A_CODAMB")).setValue(codigo);
            st.param(QStringLiteral("TABELA")).setValue(planos.active() ? planos.field(QString::fromLatin1(tabela)).value() : QVariant());
            st.execute();
            std::optional<std::tuple<QVariant, QString, QString>> achado;
            if (st.next())
                achado = std::make_tuple(st.value(0), st.value(1).toString(), st.value(2).toString());
            st.close();
            return achado;
        };
        // An item marked "N" in TABHON is skipped, so the search goes on to TABTAXA; an empty
        // ATIVO still counts as active here.
        auto achado = busca("TABHON", true);
        if (!achado) {
            // Searched without the filter so that an inactive item is still found and can be named
            // in the message. From this table only ATIVO "S" is accepted, so an empty value is
            // refused.
            achado = busca("TABTAXA", false);
            if (!achado)
                ui::Dialogs::refuse(ui::Warning, QStringLiteral("Procedimento/Taxa não Cadastrado!"));
            if (std::get<2>(*achado) != QLatin1String("S"))
                ui::Dialogs::refuse(ui::Warning, QStringLiteral("Procedimento/Taxa: \r") + std::get<1>(*achado) +
                                                     QStringLiteral("\rnão esta Ativado para cobrança!\r"
                                                                    "Duvidas entre em contato com o faturamento."));
        }
        db::DataSet& d = f.dataSet();
        d.field("CODIGOSERV").setValue(std::get<0>(*achado));
        d.field("A_NOME").setValue(std::get<1>(*achado));
        // The accommodation flags start as "S" each time a code is accepted, which overwrites
        // earlier choices in the row.
        for (const char* c : {"APTO", "CC", "EMERG", "SEMI", "UTI"})
            d.field(QString::fromLatin1(c)).setValue(QStringLiteral("S"));
    };

    // The length counts the characters as typed: "0012" passes, "12" is refused.
    ConvPlano->beforePost = [](db::DataSet& d) {
        if (d.field("CODPLANO").asString().size() != 4)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Campo Codigo Plano deve ter tamanho=4"));
    };

    // The guide numbers of a plan are edited here, never added or removed.
    NumeraGuia->beforeInsert = [](db::DataSet&) { throw db::Abort(); };
    NumeraGuia->beforeDelete = [](db::DataSet&) { throw db::Abort(); };

    // Both datasets share the item, unit and price rules; the flag adds the edit and delete checks
    // to PrecoM only.
    ligaRegrasPrecoM(*PrecoM, true);
    ligaRegrasPrecoM(*PrecoM2, false);
}
