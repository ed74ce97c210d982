// Rules of the shared professional: the defaults of a new record, the delete guards and
// the checks of the council number, CPF and postal codes.
#include "data/cadastros/xChecaDocumentos.h"
#include "data/cadastros/xRegrasInternas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "core/xRotinasChaves.h"

namespace {

// Prepares a new professional in three steps: its key, the town and state of the institution, then
// the fixed defaults. All of them are only field values of the open record until it is posted.
void MedicosAfterInsert(TDados& dados, db::DataSet& m)
{
    m.field("A_MEDICOS").setValue(ProximoCodigo(QStringLiteral("GEN_MEDICOS"), dados.conexoes().Fatura));
    db::DataSet& empresa = *dados.Empresas;
    // With Empresas closed or empty, the town, the state and the type 4 settings are skipped; the
    // other defaults still apply.
    const bool temEmpresa = empresa.active() && !empresa.isEmpty();
    if (temEmpresa) {
        // The town is cut to the width of this table's own field: with a size of 30, a name of 35
        // characters loses its last 5.
        m.field("CIDADE").setValue(empresa.field("CIDADE").asString().left(m.field("CIDADE").size));
        m.field("UF").setValue(empresa.field("UF").asString());
    }
    const std::pair<const char*, QVariant> padroes[] = {
        {"ATIVO", "S"},     {"HONORARIO", "S"},   {"FILME", "N"}, {"PARTICULAR", "S"},   {"PARTICULAR1", "S"},
        {"GRUPO", 1},       {"PAGEXCLUSIVO", "N"}, {"SUS", "0"},  {"CADASTROCNES", "N"}, {"AIHCNSCPF", "C"},
    };
    for (const auto& [coluna, valor] : padroes)
        m.field(QString::fromLatin1(coluna)).setValue(valor);
    // Only type 4 sets these three fields here; for other types they keep what the insert gave
    // them.
    if (temEmpresa && empresa.field("TIPOEMPRESA").asString() == QStringLiteral("4")) {
        m.field("PODEVERAGENDAS").setValue(QStringLiteral("N"));
        m.field("TRAVAPROC").setValue(QStringLiteral("N"));
        m.field("FATURISTA").setValue(QStringLiteral("S"));
    }
}

// Tells whether the table has at least one row for the professional: the query yields the constant
// 1 for the first match and no row otherwise, which arrives as null. SQL takes no parameter for a
// table name, so it is put into the text; pass fixed names only, as the callers here do.
bool usado(TDados& dados, const QString& tabela, qint64 medico)
{
    return !db::scalar(*dados.conexoes().Fatura,
                       QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE A_MEDICOS = :A_MEDICOS").arg(tabela),
                       {{QStringLiteral("A_MEDICOS"), medico}}, dados.conexoes().TransFatura)
                .isNull();
}

// Stops the delete by throwing Abort after telling the user why. The right to delete is checked
// first, then use in CPS2, then use in INTER3; returning normally lets the delete go on.
void MedicosBeforeDelete(TDados& dados, db::DataSet& m)
{
    db::DataSet& acesso = *dados.Acesso;
    // Without a row in Acesso the text stays empty, which counts as no right. User 1 passes
    // whatever EXCLUIR holds.
    const QString exclui = acesso.active() && !acesso.isEmpty() ? acesso.field("EXCLUIR").asString() : QString();
    if (exclui != QStringLiteral("S") && dados.UsuarioLogado() != 1) {
        ui::Dialogs::error(QStringLiteral("Você não tem permissão para Excluir!"));
        throw db::Abort();
    }
    const qint64 medico = m.field("A_MEDICOS").asLargeInt();
    if (usado(dados, QStringLiteral("CPS2"), medico)) {
        ui::Dialogs::error(QStringLiteral("Impossivel Excluir pois já Existem CPS utilizando esse Profissional"));
        throw db::Abort();
    }
    if (usado(dados, QStringLiteral("INTER3"), medico)) {
        ui::Dialogs::error(QStringLiteral("Impossivel Excluir pois já Existem CPS de Internamento utilizando esse Profissional"));
        throw db::Abort();
    }
}

// Another professional with the same council number is pointed out; the number stays,
// since two councils may give the same number. The record's own stored row is not
// another professional.
void MedicosA_CREMEBValidate(TDados& dados, db::Field& f)
{
    const QString cremeb = f.asString();
    if (cremeb.trimmed().isEmpty())
        return;
    db::Statement q(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    // IS DISTINCT FROM treats null as a value: with PROPRIO null every row that has a key
    // qualifies, where a plain <> would match none.
    q.setSql(QStringLiteral("SELECT FIRST 1 A_MEDICOS, A_NOME FROM MEDICOS "
                            "WHERE A_CREMEB = :A_CREMEB AND A_MEDICOS IS DISTINCT FROM :PROPRIO ORDER BY A_MEDICOS"));
    q.param(QStringLiteral("A_CREMEB")).setValue(cremeb);
    db::Field& chave = f.dataSet().field("A_MEDICOS");
    const bool incluindo = f.dataSet().state() == db::State::Insert;
    // A new record has no stored row to leave out. In an edit the key as stored is used, so record
    // 7 does not report itself even if its key field was changed.
    q.param(QStringLiteral("PROPRIO")).setValue(incluindo ? QVariant() : chave.oldValue());
    q.execute();
    if (!q.next())
        return;
    const QString outro = q.value(0).toString() + QStringLiteral("-") + q.value(1).toString();
    q.close();
    ui::Dialogs::error(QStringLiteral("Atenção já Existe esse cremeb sendo utilizado por um Profissional\rProfissional: ")
                       + outro);
}

}  // namespace

// The handlers keep dados by reference, so it must outlive the events of Medicos.
void LigaRegrasProfissional(TDados& dados)
{
    db::DataSet& m = *dados.Medicos;
    TDados::Encadeia(m.afterInsert, [&dados](db::DataSet& ds) { MedicosAfterInsert(dados, ds); });
    TDados::Encadeia(m.beforeDelete, [&dados](db::DataSet& ds) { MedicosBeforeDelete(dados, ds); });
    EncadeiaValidacao(m.field("A_CREMEB"), [&dados](db::Field& f) { MedicosA_CREMEBValidate(dados, f); });
    EncadeiaValidacao(m.field("A_CPF"), ChecaCPF);
    // The second address has no state of its own: the first one's serves both.
    for (const char* cep : {"CEP", "CEP1"})
        EncadeiaValidacao(m.field(QString::fromLatin1(cep)),
                          [](db::Field& f) { ChecaCEPUF(f.asString(), f.dataSet().field("UF").asString()); });

    m.field("A_CPF").editMask = QStringLiteral("999\\.999\\.999\\-99;0;_");
    for (const char* cep : {"CEP", "CEP1"})
        m.field(QString::fromLatin1(cep)).editMask = QStringLiteral("99\\.999\\-999;0;_");
    for (const char* fone : {"TELEFONE1", "TELEFONE2", "TELEFONE3"})
        m.field(QString::fromLatin1(fone)).editMask = QStringLiteral("\\(999\\) 9999\\-9999;0;_");
    m.field("UF").editMask = QStringLiteral(">LL;1;_");
}
