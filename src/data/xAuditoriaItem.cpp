/*
 * Builds the text telling who posted and who last changed an account item, then shows it in a
 * dialog. TextoAuditoriaItem picks one of three shapes (no authorship, posted only, posted and
 * changed) and appends the stock trace when the item has an exit line. User names come through the
 * shared query PesquisaGeral and the exit line through PesquisaGeralAlmoxa. Both are closed, given
 * new SQL and closed again, so whatever a caller had open in them is lost.
 */
#include "data/xAuditoriaItem.h"

#include <QDate>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Put after a line to end it, and in front of a block to leave a blank line or to follow a line
// that has no end of its own.
const QString kFim = QStringLiteral("\r");

struct Usuario {
    QString nome, departamento;
};

// A text of blanks counts as empty, so the optional IP and version lines are left out for it.
bool preenchido(const QString& s)
{
    return !s.trimmed().isEmpty();
}

// Name and department of a user code; both empty for a code no user has.
Usuario LeUsuario(TDados& dados, const QString& codigo)
{
    Usuario u;
    bool numero = false;
    // The item keeps the user code as text while the key is a number. A blank or non-numeric code
    // leaves numero false and returns the empty Usuario without touching the query.
    const int chave = codigo.trimmed().toInt(&numero);
    if (!numero || !dados.PesquisaGeral)
        return u;
    db::DataSet& q = *dados.PesquisaGeral;
    q.close();
    // The inner join asks for a department too: a user whose DEPTO has no match gives no row, and
    // then the name stays empty as well.
    q.sql().setLines({QStringLiteral("SELECT USUARIOS.A_NOME, DEPTO.NOME FROM USUARIOS"),
                      QStringLiteral("INNER JOIN DEPTO ON (DEPTO.DEPTO = USUARIOS.DEPTO)"),
                      QStringLiteral("WHERE USUARIOS.CODIGO = :CODIGO")});
    q.param(QStringLiteral("CODIGO")).setValue(chave);
    q.open();
    if (!q.isEmpty()) {
        u.nome = q.field(QStringLiteral("A_NOME")).asString();
        u.departamento = q.field(QStringLiteral("NOME")).asString();
    }
    q.close();
    return u;
}

// A null date gives an empty text, so its label is still printed with nothing after it.
QString Data(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The posting lines; the version line, the last of them, has no line end of its own.
QString Inclusao(TDados& dados, const AuditoriaItem& i, const QString& rotuloIp)
{
    // Runs a query of its own on PesquisaGeral. With a changed item LeUsuario runs twice in turn,
    // which works because it copies the two names out before it closes.
    const Usuario u = LeUsuario(dados, i.usuarioInclusao);
    QString t = QStringLiteral("Responsável pela inclusão: ") + i.usuarioInclusao + QStringLiteral(" - ") + u.nome + kFim +
                QStringLiteral("Departamento do Usuário: ") + u.departamento + kFim +
                QStringLiteral("Data da inclusão: ") + i.dataInclusao + kFim;
    if (preenchido(i.ipInclusao))
        t += rotuloIp + i.ipInclusao + kFim;
    return t;
}

// The exit line of the stock and, through its bar code (characters 2 to 11 are the entry
// line's SEQUENCIA), the entry it came from.
QString Rastreabilidade(TDados& dados, int saida)
{
    const TDados::Conexoes& c = dados.conexoes();
    // Without the stock connection or its query the trace is left out and the rest of the text
    // stands.
    if (!c.Almoxa || !dados.PesquisaGeralAlmoxa)
        return {};
    db::DataSet& s = *dados.PesquisaGeralAlmoxa;
    s.close();
    s.sql().setLines({QStringLiteral("SELECT CODSAIDA, MOVSTOK, CODIGOBARRA FROM SAIDA2"),
                      QStringLiteral("WHERE SEQUENCIA = :SEQUENCIA")});
    s.param(QStringLiteral("SEQUENCIA")).setValue(saida);
    s.open();
    // The values are copied before the close because the row is gone after it; achou remembers
    // that there was one, even when its fields are blank.
    const bool achou = !s.isEmpty();
    const QString codsaida = achou ? s.field(QStringLiteral("CODSAIDA")).asString() : QString();
    const QString movstok = achou ? s.field(QStringLiteral("MOVSTOK")).asString() : QString();
    const QString barra = achou ? s.field(QStringLiteral("CODIGOBARRA")).asString() : QString();
    s.close();
    QString t;
    bool numero = false;
    const int sequencia = barra.mid(1, 10).trimmed().toInt(&numero);
    if (preenchido(barra) && numero) {
        // A dataset of its own on the stock connection and transaction, gone at the end of the
        // block. CADASTRO is left-joined, so an entry without a supplier record still prints, with
        // CGC and name empty.
        db::DataSet e(c.Almoxa, c.TransAlmoxa);
        e.sql().setLines({QStringLiteral("SELECT ENTRA1.NUMERO, ENTRA1.DATAENTR, ENTRA1.NUMERONF, CADASTRO.CGC, "
                                         "CADASTRO.NOME, ENTRA2.LOTE, ENTRA2.VALIDADE FROM ENTRA2"),
                          QStringLiteral("INNER JOIN ENTRA1 ON (ENTRA1.NUMERO = ENTRA2.ENTRADA) "
                                         "LEFT JOIN CADASTRO ON (CADASTRO.FORNECEDOR = ENTRA1.CLIFOR)"),
                          QStringLiteral("WHERE ENTRA2.SEQUENCIA = :SEQUENCIA")});
        e.param(QStringLiteral("SEQUENCIA")).setValue(sequencia);
        e.open();
        if (!e.isEmpty()) {
            auto v = [&e](const char* n) { return e.field(QString::fromLatin1(n)).value(); };
            t += kFim + kFim + QStringLiteral(" * * *RASTREABILIDADE * * * ") + kFim + QStringLiteral("Entrada:") +
                 v("NUMERO").toString() + QStringLiteral(", Data:") + Data(v("DATAENTR")) + QStringLiteral(", NF:") +
                 v("NUMERONF").toString() + kFim + v("CGC").toString() + QStringLiteral(" - ") + v("NOME").toString() +
                 kFim + QStringLiteral("Lote:") + v("LOTE").toString() + kFim + QStringLiteral("Validade:") +
                 Data(v("VALIDADE"));
        }
        e.close();
    }
    // Depends on the exit line alone: its code and the stock that served it are printed even when
    // the bar code led to no entry.
    if (achou)
        t += kFim + QStringLiteral("Codigo da Saida do Estoque:") + codsaida + kFim +
             QStringLiteral("Realizado pelo Estoque:") + movstok;
    return t;
}

}  // namespace WS_UNIDADE
}  // namespace

// The order of the pieces matters, since each relies on how the one before it ended. Users are
// looked up again at each call, so the names are the current ones.
QString TextoAuditoriaItem(TDados& dados, const AuditoriaItem& i)
{
    namespace x = WS_UNIDADE;
    const bool alterado = x::preenchido(i.usuarioAlteracao);
    // User "0" stands for no authorship here if nobody changed the item either. With a change
    // recorded, the posting block is printed even for "0".
    if (!alterado && i.usuarioInclusao.trimmed() == QLatin1String("0"))
        return QStringLiteral("Nenhuma Informação Disponível sobre autoria da informação");
    QString t;
    if (alterado) {
        t = x::Inclusao(dados, i, QStringLiteral("Ip da máquina de inclusao:"));
        // Here the posting version gets a line end, because the change block follows. In the other
        // branch it may close the text and has none.
        if (x::preenchido(i.versaoInclusao))
            t += QStringLiteral("Versão na inclusao:") + i.versaoInclusao + x::kFim;
        const x::Usuario u = x::LeUsuario(dados, i.usuarioAlteracao);
        t += x::kFim + QStringLiteral("Responsável pela ultima alteração: ") + i.usuarioAlteracao + QStringLiteral(" - ") +
             u.nome + x::kFim + QStringLiteral("Departamento do Usuário: ") + u.departamento + x::kFim +
             QStringLiteral("Data da alteração: ") + i.dataAlteracao + x::kFim;
        if (x::preenchido(i.ipAlteracao))
            t += QStringLiteral("Ip da máquina da alteração:") + i.ipAlteracao + x::kFim;
        if (x::preenchido(i.versaoAlteracao))
            t += QStringLiteral("Versão na alteração:") + i.versaoAlteracao;
    } else {
        t = x::Inclusao(dados, i, QStringLiteral("Ip da máquina da inclusao:"));
        if (x::preenchido(i.versaoInclusao))
            t += QStringLiteral("Versão na inclusao:") + i.versaoInclusao;
    }
    // The trace opens with its own line ends, so it can follow a version line that has none. Zero
    // or a negative exit line adds nothing.
    if (i.saida > 0)
        t += x::Rastreabilidade(dados, i.saida);
    return t;
}

void MostraAuditoriaItem(TDados& dados, const AuditoriaItem& item)
{
    ui::Dialogs::information(TextoAuditoriaItem(dados, item));
}
