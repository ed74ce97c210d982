// The rules of the professional's record: the defaults of a new row, the edit stamps and
// the checks of the fields while a row is edited or inserted. A refused value is
// rejected after its message (db::Abort): the field keeps what it held.
#include "registry/profissionais/xCad_Medicos.h"

#include <QDateTime>

#include "core/xRotinasChaves.h"
#include "data/cadastros/xChecaDocumentos.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

bool editando(const db::DataSet& ds)
{
    // Both writing states count; in any other state the rules that ask this leave the row alone.
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// Assigns without letting a value that is too long stop the rule: cut to the width.
void poe(db::Field& f, const QString& texto)
{
    // A size of zero or less means no known width, and the text goes in whole. With size 8,
    // "123456789" becomes "12345678".
    f.setValue(f.size > 0 ? texto.left(f.size) : texto);
}

db::Database& principal()
{
    // The connection is dereferenced untested, so Fatura must be set before a rule that queries
    // runs.
    return *Dados->conexoes().Fatura;
}

db::Transaction* transacao()
{
    // Belongs with principal(): the lookups of this unit on the main database pair the two.
    return Dados->conexoes().TransFatura;
}

// The stored professional's own code while editing; nothing while inserting (the code
// shown then is only the generator's preview).
QVariant proprioCodigo(const db::DataSet& ds)
{
    if (ds.state() != db::State::Edit)
        return {};
    // The old value is the code as stored, even if the field has been changed during the edit. The
    // const_cast is there only to reach field(); nothing is written.
    return const_cast<db::DataSet&>(ds).field(QStringLiteral("A_MEDICOS")).oldValue();
}

void CNPJValidate(db::Field& f)
{
    // Only this local copy is trimmed; it serves the lookups, and the field keeps its text.
    const QString cnpj = f.asString().trimmed();
    if (cnpj.isEmpty())
        return;
    // The number is checked before any lookup; a refusal thrown here skips both the duplicate
    // search and the fill.
    ChecaCNPJComAviso(f);
    db::DataSet& m = f.dataSet();
    // The duplicate search is limited to new rows because its query does not exclude the row's own
    // code: on an edit, the stored row could find itself.
    if (m.state() == db::State::Insert) {
        db::Statement q(principal(), transacao());
        q.setSql(QStringLiteral("SELECT FIRST 1 A_MEDICOS, A_NOME FROM MEDICOS WHERE CNPJ = :CNPJ ORDER BY A_MEDICOS"));
        q.param(QStringLiteral("CNPJ")).setValue(cnpj);
        q.execute();
        if (q.next()) {
            const QString texto = QStringLiteral("Já Existe(m) Profissional(is) cadastrado(s) utilizando este CNPJ\rCodigo: ")
                                  + q.value(0).toString() + QStringLiteral("\r") + QStringLiteral("Nome: ")
                                  + q.value(1).toString() + QStringLiteral("\r");
            // The text is already built, so the query can be closed before the message waits for
            // the user. The duplicate is only pointed out, and the rule goes on to the fill.
            q.close();
            ui::Dialogs::warning(texto);
        }
    }
    // The legal entity from the supplier of the stock database with this CNPJ. A failed
    // fill leaves the legal-entity fields as they were: it is only a help.
    if (!m.field(QStringLiteral("EMPRESA")).asString().trimmed().isEmpty() || !IniConfig || !Dados->conexoes().Almoxa)
        return;
    // Without a configured stock database the fill is not attempted.
    if (IniConfig->readString(QStringLiteral("sgbd"), QStringLiteral("almoxa")).trimmed().isEmpty())
        return;
    try {
        db::Statement q(*Dados->conexoes().Almoxa, Dados->conexoes().TransAlmoxa);
        q.setSql(QStringLiteral("SELECT FIRST 1 NOME, ENDERECO, BAIRRO, CIDADE FROM CADASTRO WHERE CGC = :CGC"));
        q.param(QStringLiteral("CGC")).setValue(cnpj);
        q.execute();
        if (!q.next())
            return;
        const std::pair<const char*, int> destinos[] = {{"EMPRESA", 0}, {"ENDERECO1", 1}, {"BAIRRO1", 2}, {"CIDADE1", 3}};
        // The four values are copied out first, so the query is closed before any field is
        // assigned.
        QStringList valores;
        for (int i = 0; i < 4; ++i)
            valores << q.value(i).toString();
        q.close();
        for (const auto& [coluna, indice] : destinos) {
            db::Field& destino = m.field(QString::fromLatin1(coluna));
            // Only blank targets are filled, so an address already typed survives. EMPRESA was
            // found blank above.
            if (destino.asString().trimmed().isEmpty())
                poe(destino, valores.at(indice));
        }
    } catch (const db::Abort&) {
        // A refusal raised while a target is assigned must reach the caller. This handler has to
        // stand before the general one, which swallows its exceptions so that a failed lookup does
        // not block the CNPJ.
        throw;
    } catch (const std::exception&) {
    }
}

void CNESValidate(db::Field& f)
{
    const QString cnes = f.asString().trimmed();
    // An empty number passes; otherwise the length after trimming must be exactly 7, so "123456"
    // is refused.
    if (!cnes.isEmpty() && cnes.size() != 7)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Número de CNES deve possuir 7 digitos"));
}

void SUSValidate(db::Field& f)
{
    const QString sus = f.asString().trimmed();
    if (sus.isEmpty())
        return;
    // The length comes first, so the check below sees only 15 characters. The card number in the
    // message, 898 0000 0004 3208, has 3+4+4+4 = 15 digits, but typed with its three spaces it
    // counts 18 and is refused.
    if (sus.size() != 15)
        ui::Dialogs::refuse(
            ui::Warning,
            QStringLiteral("A T E N Ç Ã O Tamanho da Matricula deve ser igual a 15 digitos.\r"
                           "a) Não existe máscara para o CNS nem para o Número Provisório.\r"
                           "O número que aparece no cartão de forma separada (898 0000 0004 3208)\r"
                           "deverá ser digitado sem as separações.\r"
                           "b) O 16º número que aparece no Cartão é o número da via do cartão, \r"
                           "não é deverá ser digitado."));
    if (!Dados->validaMatricaSUS(sus))
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("A T E N Ç Ã O Número do Cartão de Saúde Invalido"));
}

// Another professional of the same council kind with this number is pointed out; the
// number stays (the user decides).
void CremebValidate(db::Field& f)
{
    const QString cremeb = f.asString();
    if (cremeb.trimmed().isEmpty())
        return;
    db::DataSet& m = f.dataSet();
    db::Statement q(principal(), transacao());
    // The null-aware comparisons matter twice. Rows without a council kind match each other, which
    // "=" would not do with nulls. On an insert PROPRIO is null, and "IS DISTINCT FROM" then keeps
    // every row that has a code, where "<>" would keep none.
    q.setSql(QStringLiteral("SELECT FIRST 1 A_MEDICOS, A_NOME FROM MEDICOS WHERE A_CREMEB = :A_CREMEB "
                            "AND TIPOCONSELHO IS NOT DISTINCT FROM :TIPOCONSELHO "
                            "AND A_MEDICOS IS DISTINCT FROM :PROPRIO ORDER BY A_MEDICOS"));
    q.param(QStringLiteral("A_CREMEB")).setValue(cremeb);
    const QString conselho = m.field(QStringLiteral("TIPOCONSELHO")).asString();
    // An empty council kind is sent as null, so that it finds the rows where the column is null.
    q.param(QStringLiteral("TIPOCONSELHO")).setValue(conselho.isEmpty() ? QVariant() : QVariant(conselho));
    q.param(QStringLiteral("PROPRIO")).setValue(proprioCodigo(m));
    q.execute();
    if (!q.next())
        return;
    // Code and name are copied before the close, since the query's values are not to be read after
    // it.
    const QString outro = q.value(0).toString() + QStringLiteral("-") + q.value(1).toString();
    q.close();
    ui::Dialogs::error(QStringLiteral("Atenção já Existe esse CRM sendo utilizado por um Profissional\rProfissional: ")
                       + outro);
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Medicos::ligaRegras()
{
    namespace d = WS_UNIDADE;
    // The rules are attached to fields looked up by name, so Medicos must already have its columns
    // when this is called. Several handlers capture this form and must not be called after it is
    // gone.
    db::DataSet& m = *Medicos;
    m.afterInsert = [this](db::DataSet& ds) { MedicosAfterInsert(ds); };
    // Stamps the change when the edit begins, not when the row is written. The date, address and
    // version go to columns other than those filled at insertion, which therefore keep the data of
    // the creation; only A_CODIGO1 is written by both.
    m.afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP1")).setValue(IPLocal.left(ds.field(QStringLiteral("IP1")).size));
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma.left(ds.field(QStringLiteral("VERSAO1")).size));
        ds.field(QStringLiteral("A_CODIGO1")).setValue(Dados->UsuarioLogado());
    };
    m.beforePost = [](db::DataSet& ds) {
        db::Field& cremeb = ds.field(QStringLiteral("A_CREMEB"));
        // Assigned only when trimming changes something, so a number already in order is not set
        // again at each post.
        if (cremeb.asString() != cremeb.asString().trimmed())
            cremeb.setValue(cremeb.asString().trimmed());
    };
    m.afterPost = [this](db::DataSet& ds) { aposGravarMedico(ds); };
    m.beforeDelete = [this](db::DataSet& ds) { MedicosBeforeDelete(ds); };

    m.field(QStringLiteral("A_CPF")).onValidate = ChecaCPFComAviso;
    m.field(QStringLiteral("CNPJ")).onValidate = d::CNPJValidate;
    m.field(QStringLiteral("CNES")).onValidate = d::CNESValidate;
    m.field(QStringLiteral("SUS")).onValidate = [this](db::Field& f) {
        // While MedicosAfterInsert puts in the defaults, the rule is off: its "0" has one
        // character and the check for 15 would refuse it.
        if (!padroes_)
            d::SUSValidate(f);
    };
    m.field(QStringLiteral("A_CREMEB")).onValidate = d::CremebValidate;
    m.field(QStringLiteral("CEP")).onValidate = [this](db::Field& f) { MedicosCEPValidate(f); };
    m.field(QStringLiteral("CEP1")).onValidate = [this](db::Field& f) { MedicosCEP1Validate(f); };

    // A picked line ("BA - BAHIA", "A-Ambos", "Sim") stores its code: the text is cut to
    // the column's width.
    for (const char* coluna : {"UF", "CIDADE", "SEXOMARC", "RESTRICAO"})
        m.field(QString::fromLatin1(coluna)).onSetText = [](db::Field& f, const QString& texto) {
            TDados::CortaTexto(f, texto, f.size);
        };
    m.field(QStringLiteral("A_NOME")).onSetText = [](db::Field& f, const QString& texto) {
        // Upper case here matters to ChecaNome, which looks for duplicates by comparing A_NOME
        // with an upper-case text.
        f.setValue(texto.toUpper());
    };
    m.field(QStringLiteral("UFCREMEB")).onSetText = [](db::Field& f, const QString& texto) {
        // Without a known width the state is cut to 2, so "bahia" gives "BA".
        f.setValue(texto.toUpper().left(f.size > 0 ? f.size : 2));
    };
    m.field(QStringLiteral("EMAIL")).onSetText = [](db::Field& f, const QString& texto) {
        f.setValue(texto.toLower());
    };
    m.field(QStringLiteral("TIPOEMPRESA")).onChange = [](db::Field& f) {
        const QString tipo = f.asString();
        // Kinds C and J force AUTONOMO to "N". Going back to another kind does not restore the
        // earlier value.
        if (d::editando(f.dataSet()) && (tipo == QLatin1String("C") || tipo == QLatin1String("J")))
            f.dataSet().field(QStringLiteral("AUTONOMO")).setValue(QStringLiteral("N"));
    };
    m.field(QStringLiteral("BRANCO")).onChange = [](db::Field& f) {
        if (!d::editando(f.dataSet()) || f.asString() != QLatin1String("S"))
            return;
        // Setting BRANCO to "S" turns these seven flags off; clearing it later leaves them off.
        for (const char* aba : {"ONCOLOGIA", "ODONTOLOGIA", "NUTRICAO", "ENDOCRINO", "MOSTRAANAMNESE", "OFTALMO", "OBSTETRA"})
            f.dataSet().field(QString::fromLatin1(aba)).setValue(QStringLiteral("N"));
    };
}

void TCad_Medicos::MedicosAfterInsert(db::DataSet& m)
{
    // Raised before the first default is assigned, since the SUS rule reads it during the
    // assignment.
    padroes_ = true;
    struct Volta {
        bool& flag;
        // Lowered by the destructor, so an exception from one of the assignments below cannot
        // leave the SUS check switched off for later edits.
        ~Volta() { flag = false; }
    } volta{padroes_};
    // Shown only: the stored key is drawn from the generator when the row is written.
    m.field(QStringLiteral("A_MEDICOS")).setValue(ProximoCodigo(QStringLiteral("GEN_MEDICOS"), Dados->conexoes().Fatura));
    db::DataSet& empresa = *Dados->Empresas;
    // City and state start from the company's row; with no such row they stay as they were, and
    // poe cuts them to the width.
    if (empresa.active() && !empresa.isEmpty()) {
        WS_UNIDADE::poe(m.field(QStringLiteral("CIDADE")), empresa.field(QStringLiteral("CIDADE")).asString());
        WS_UNIDADE::poe(m.field(QStringLiteral("UF")), empresa.field(QStringLiteral("UF")).asString());
    }
    m.field(QStringLiteral("CODIGO")).setValue(Dados->UsuarioLogado());
    // The creator is also entered as the last one to change the row; a later edit replaces only
    // this column.
    m.field(QStringLiteral("A_CODIGO1")).setValue(Dados->UsuarioLogado());
    m.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
    m.field(QStringLiteral("IP")).setValue(IPLocal.left(m.field(QStringLiteral("IP")).size));
    m.field(QStringLiteral("VERSAO")).setValue(VersaoPrograma.left(m.field(QStringLiteral("VERSAO")).size));
    const std::pair<const char*, QVariant> padroes[] = {
        {"ATIVO", "S"},        {"HONORARIO", "S"},   {"FILME", "N"},        {"PARTICULAR", "S"},
        {"PARTICULAR1", "S"},  {"GRUPO", 1},         {"PAGEXCLUSIVO", "N"}, {"CADASTROCNES", "N"},
        {"AIHCNSCPF", "C"},    {"SUS", "0"},
    };
    for (const auto& [coluna, valor] : padroes)
        m.field(QString::fromLatin1(coluna)).setValue(valor);
    // Type 4 gets three more defaults, on columns that the table above does not touch.
    if (TipoInstalacao() == QLatin1String("4")) {
        m.field(QStringLiteral("PODEVERAGENDAS")).setValue(QStringLiteral("N"));
        m.field(QStringLiteral("TRAVAPROC")).setValue(QStringLiteral("N"));
        m.field(QStringLiteral("FATURISTA")).setValue(QStringLiteral("S"));
    }
}

void TCad_Medicos::ChecaNome()
{
    namespace d = WS_UNIDADE;
    db::DataSet& m = *Medicos;
    // The check may rewrite the name, so it runs only while the row can be written.
    if (!d::editando(m))
        return;
    db::Field& campo = m.field(QStringLiteral("A_NOME"));
    if (campo.asString().isEmpty())
        return;
    const QString limpo = TiraAcentos(campo.asString()).trimmed();
    // Written back only if accents or outer spaces were removed: "JOSÉ " becomes "JOSE".
    if (limpo != campo.asString())
        d::poe(campo, limpo);
    // Read again because poe may have cut the name to the column's width.
    const QString nome = campo.asString();
    if (nome.contains(QLatin1Char('.')))
        ui::Dialogs::warning(QStringLiteral("Não deve ser abreviado o nome!"));
    if (nome.contains(QLatin1String("  ")))
        ui::Dialogs::warning(QStringLiteral("Não deve ser utilizado Espaço Duplo"));
    const QString maiusculo = nome.toUpper();
    for (char letra = 'A'; letra <= 'Z'; ++letra) {
        // "E" is left out because it is the Portuguese word for "and" and stands alone in full
        // names.
        if (letra == 'E')
            continue;
        // The letter needs a space on both sides: "ANA B LIMA" warns for B, but an initial at the
        // very start or end is not found. Each different letter found brings its own warning, and
        // none of them refuses the name.
        if (maiusculo.contains(QStringLiteral(" %1 ").arg(QLatin1Char(letra))))
            ui::Dialogs::warning(QStringLiteral("Não deve ser abreviado o nome do Profissional"));
    }
    // As the query below does not exclude the row's own code, a stored professional being edited
    // would be reported as a duplicate of itself.
    if (m.state() != db::State::Insert)
        return;
    db::Statement q(d::principal(), d::transacao());
    q.setSql(QStringLiteral("SELECT A_MEDICOS, A_CPF, A_CREMEB FROM MEDICOS WHERE A_NOME = :A_NOME ORDER BY A_MEDICOS"));
    q.param(QStringLiteral("A_NOME")).setValue(maiusculo);
    q.execute();
    // The messages are gathered first and shown after the close, so the query is not left open
    // while the user answers one box after another.
    QStringList avisos;
    while (q.next())
        avisos << QStringLiteral("Nome já Cadastrado\r") + QStringLiteral("Ficha nº: ") + q.value(0).toString()
                      + QStringLiteral("\r") + QStringLiteral("CPF: ") + q.value(1).toString() + QStringLiteral("\r")
                      + QStringLiteral("Cremeb: ") + q.value(2).toString() + QStringLiteral("\r");
    q.close();
    for (const QString& aviso : avisos)
        ui::Dialogs::information(aviso);
}

void TCad_Medicos::SaidaCremeb()
{
    db::DataSet& m = *Medicos;
    // The second number is suggested only for a new row, and only while it is still blank, so a
    // value already typed is not replaced.
    if (m.state() != db::State::Insert)
        return;
    db::Field& segundo = m.field(QStringLiteral("CREMEB2"));
    if (!segundo.asString().trimmed().isEmpty())
        return;
    const QString numero = m.field(QStringLiteral("A_CREMEB")).asString().trimmed();
    // At most 8 characters are taken, "123456789" giving "12345678"; poe cuts further if the
    // column is narrower.
    if (!numero.isEmpty())
        WS_UNIDADE::poe(segundo, numero.left(8));
}
