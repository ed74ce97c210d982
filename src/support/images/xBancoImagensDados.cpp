// The image bank's dataset: its statements, the stamps, the name rules and the step
// after every post and delete.
#include <QDateTime>
#include <QFile>
#include <QVariant>

#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "support/images/xBancoImagens.h"

namespace {
namespace WS_UNIDADE {

// The accented letters a document name may not keep: its name becomes a file name.
QString semAcentos(const QString& texto)
{
    // The two strings pair letters by position, so they must keep the same length and order: "É"
    // is at index 7 of com, and index 7 of sem is "E".
    static const QString com = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûü");
    static const QString sem = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu");
    QString r = texto;
    for (QChar& c : r) {
        const qsizetype i = com.indexOf(c);
        if (i >= 0)
            c = sem.at(i);
    }
    return r;
}

// The first rule the name breaks, in the order they are tested; empty when none.
QString regraNome(const QString& nome)
{
    if (nome.contains(QLatin1Char('.')))
        return QStringLiteral("Não é Permitida a utilização de ponto");
    if (nome.contains(QLatin1Char('/')))
        return QStringLiteral("Não é Permitida a utilização da barra");
    if (nome.contains(QLatin1Char('\\')))
        return QStringLiteral("Não é Permitida a utilização da barra invertida");
    if (nome.contains(QLatin1String("  ")))
        return QStringLiteral("Não é Permitida a utilização de Espaço Duplo");
    return {};
}

int usuarioLogado()
{
    // With no Dados the stamps USER1 and USER2 get 0 instead of a null pointer being followed.
    return Dados ? Dados->UsuarioLogado() : 0;
}

}  // namespace WS_UNIDADE
}  // namespace

// Gives Imag its statements, fields and events, and ties the screen to xImagens. The handlers find
// columns by name, so a renamed column must change in the SQL, in addField and in the handlers
// together.
void TBancoImagens::ConfiguraImag()
{
    Imag->setDatabase(banco_);
    Imag->setTransaction(transacao_);
    Imag->insertSql().setLines(
        {QStringLiteral("INSERT INTO IMAGENS (NOME, CODIGO, IMAGEM, NUMERO, DESCRICAO, USER1, USER2, DATA1, DATA2, "
                        "TIPO, DATA, EXTENSAO, VENCIMENTO)"),
         QStringLiteral("VALUES (:NOME, :CODIGO, :IMAGEM, :NUMERO, :DESCRICAO, :USER1, :USER2, :DATA1, :DATA2, "
                        ":TIPO, :DATA, :EXTENSAO, :VENCIMENTO)")});
    // The row is found by OLD_NUMERO, the key from before the edit, because the same statement
    // also writes NUMERO.
    Imag->modifySql().setLines(
        {QStringLiteral("UPDATE IMAGENS SET NOME = :NOME, CODIGO = :CODIGO, IMAGEM = :IMAGEM, NUMERO = :NUMERO,"),
         QStringLiteral("DESCRICAO = :DESCRICAO, USER1 = :USER1, USER2 = :USER2, DATA1 = :DATA1, DATA2 = :DATA2,"),
         QStringLiteral("TIPO = :TIPO, DATA = :DATA, EXTENSAO = :EXTENSAO, VENCIMENTO = :VENCIMENTO, ARQUIVO = :ARQUIVO"),
         QStringLiteral("WHERE NUMERO = :OLD_NUMERO")});
    Imag->deleteSql().setLines({QStringLiteral("DELETE FROM IMAGENS"), QStringLiteral("WHERE NUMERO = :OLD_NUMERO")});
    Imag->setUpdateTable(QStringLiteral("IMAGENS"), QStringLiteral("NUMERO"));
    // NUMERO comes from the generator, so ImagAfterInsert does not fill it in; it is the key by
    // which a row is found again after each reopening.
    Imag->setGeneratorField(QStringLiteral("NUMERO"), QStringLiteral("GEN_IMAGENS"));

    db::Field& nome = Imag->addField(QStringLiteral("NOME"), db::FieldType::String, 50);
    nome.required = true;
    nome.onValidate = [this](db::Field& f) { ImagNOMEValidate(f); };
    // GuardaNumero checks this size before storing: 1234 is kept as a document's number, 12345 is
    // not.
    Imag->addField(QStringLiteral("CODIGO"), db::FieldType::String, 4);
    db::Field& data = Imag->addField(QStringLiteral("DATA"), db::FieldType::DateTime);
    data.required = true;
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    data.editMask = QStringLiteral("!99/99/9999;1;_");
    db::Field& vencimento = Imag->addField(QStringLiteral("VENCIMENTO"), db::FieldType::Date);
    vencimento.displayFormat = QStringLiteral("dd/mm/yyyy");
    vencimento.editMask = QStringLiteral("!99/99/9900;1;_");

    Imag->afterInsert = [this](db::DataSet& ds) { ImagAfterInsert(ds); };
    Imag->afterEdit = [this](db::DataSet& ds) { ImagAfterEdit(ds); };
    Imag->beforePost = [this](db::DataSet& ds) { ImagBeforePost(ds); };
    Imag->afterPost = [this](db::DataSet& ds) { ImagAfterPost(ds); };
    // A delete ends just as a post does: committed, then the list reopened.
    Imag->afterDelete = [this](db::DataSet& ds) { ImagAfterPost(ds); };

    xImagens->onDataChange = [this](db::DataSource&, db::Field* campo) { xImagensDataChange(campo); };
    xImagens->onStateChange = [this](db::DataSource&) { xImagensStateChange(); };
}

// Stamps the new row and fills the required DATA. NOME, the other required field, is left to the
// user or to the method that began the row.
void TBancoImagens::ImagAfterInsert(db::DataSet& ds)
{
    ds.field(QStringLiteral("USER1")).setValue(WS_UNIDADE::usuarioLogado());
    ds.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
    // A host that widened the condition still files new rows under its own tag.
    ds.field(QStringLiteral("TIPO")).setValue(ds.params().count() > 0 ? ds.params().at(0).value() : QVariant());
    // Midnight, because DATA holds just the day; DATA1 above keeps the exact moment.
    ds.field(QStringLiteral("DATA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// Stamps the latest change only; USER1 and DATA1 go on telling who inserted the row and when.
void TBancoImagens::ImagAfterEdit(db::DataSet& ds)
{
    ds.field(QStringLiteral("USER2")).setValue(WS_UNIDADE::usuarioLogado());
    ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
}

QString TBancoImagens::NormalizaNome(const QString& nome) const
{
    return WS_UNIDADE::semAcentos(nome);
}

// Cleans the name before judging it: " Órgão " loses its accents and outer spaces and passes as
// "Orgao", while "A  B" is refused for the double space inside. An empty name returns early and is
// left to the field's required flag. NormalizaNome is virtual, so a derived frame may clean
// differently.
void TBancoImagens::ImagNOMEValidate(db::Field& campo)
{
    if (campo.isNull() || campo.asString().isEmpty())
        return;
    const QString nome = NormalizaNome(campo.asString()).trimmed();
    const QString regra = WS_UNIDADE::regraNome(nome);
    if (!regra.isEmpty()) {
        // The warning has to come first: the Abort that stops the assignment carries no text of
        // its own.
        ui::Dialogs::warning(regra);
        throw db::Abort();
    }
    if (nome != campo.asString())
        campo.dataSet().setCurrentValue(campo.index(), nome);
}

// Puts NOME in capitals and trims CODIGO just before the row is written, touching each only when
// it differs. A null CODIGO stays null.
void TBancoImagens::ImagBeforePost(db::DataSet& ds)
{
    db::Field& nome = ds.field(QStringLiteral("NOME"));
    const QString maiusculo = nome.asString().toUpper();
    if (maiusculo != nome.asString())
        ds.setCurrentValue(nome.index(), maiusculo);
    db::Field& codigo = ds.field(QStringLiteral("CODIGO"));
    if (!codigo.isNull() && codigo.asString().trimmed() != codigo.asString())
        ds.setCurrentValue(codigo.index(), codigo.asString().trimmed());
}

// Commits before reopening, so whoever called post or delete gets control back with the change
// already permanent. The key and row number are read as arguments, before ReabreNaMesmaLinha
// closes the dataset they come from.
void TBancoImagens::ImagAfterPost(db::DataSet& ds)
{
    if (db::Transaction* tr = ds.transaction())
        tr->commitWork();
    ReabreNaMesmaLinha(ds.field(QStringLiteral("NUMERO")).value(), ds.recNo());
}

void TBancoImagens::ReabreNaMesmaLinha(const QVariant& numero, int linha)
{
    Imag->close();
    Imag->open();
    VoltaALinha(numero, linha);
}

// The key wins over the position. When it is gone, a remembered row 5 in a list of 4 lands on row
// 4; an empty list moves nothing.
void TBancoImagens::VoltaALinha(const QVariant& numero, int linha)
{
    if (numero.isValid() && !numero.isNull() && Imag->locate(QStringLiteral("NUMERO"), numero))
        return;
    if (linha > 0 && !Imag->isEmpty())
        Imag->setRecNo(qMin(linha, Imag->recordCount()));
}

// The common end of CarregaFoto and the clipboard paste. The post inside runs ImagBeforePost and
// ImagAfterPost, so on return the row is committed, the dataset reopened and any earlier reference
// to the row's state is out of date.
void TBancoImagens::CarregaConteudo(const QByteArray& conteudo)
{
    if (navegando())
        Imag->edit();
    // The key stays the same while the bytes change, so the viewer must forget which row it holds.
    pdfNumero_ = QVariant();
    {
        // Posting also closes and reopens the dataset; the flag keeps the screen from following
        // those steps. The former value is restored, not false, so an outer caller's setting
        // survives, also on an exception.
        const bool antes = std::exchange(semAtualizar_, true);
        try {
            Imag->field(QStringLiteral("IMAGEM")).setValue(conteudo);
            if (!navegando())
                Imag->post();
        } catch (...) {
            semAtualizar_ = antes;
            throw;
        }
        semAtualizar_ = antes;
    }
    // One redraw makes up for the changes held back above.
    xImagensDataChange(nullptr);
}

// Posts a row being filled or edited, with the same screen hold and single redraw as
// CarregaConteudo; a browsing row has nothing to post.
void TBancoImagens::GravarImagemPadrao()
{
    if (navegando())
        return;
    const bool antes = std::exchange(semAtualizar_, true);
    try {
        Imag->post();
    } catch (...) {
        semAtualizar_ = antes;
        throw;
    }
    semAtualizar_ = antes;
    pdfNumero_ = QVariant();
    xImagensDataChange(nullptr);
}

// The file is read before the row is touched, so one that cannot be opened leaves the dataset as
// it was.
void TBancoImagens::CarregaFoto(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DataError(QStringLiteral("Não foi possível abrir o arquivo %1").arg(arquivo));
    CarregaConteudo(f.readAll());
}
