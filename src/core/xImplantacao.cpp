// The rows of the set-up file (xImplantacao.h), one section each: checked, then written in
// one transaction per line, every value bound.
#include "core/xImplantacao.h"

#include <QRegularExpression>
#include <QTime>
#include <functional>
#include <map>
#include <stdexcept>

#include "core/xImplantacaoCEP.h"
#include "core/xImplantacaoCID.h"
#include "core/xImplantacaoClientes.h"
#include "core/xImplantacaoGuias.h"
#include "core/xImplantacaoLaboratorio.h"
#include "core/xImplantacaoListas.h"
#include "core/xImplantacaoLinha.h"
#include "core/xImplantacaoCampos.h"
#include "core/xImplantacaoPlanos.h"
#include "core/xImplantacaoPrecos.h"
#include "core/xImplantacaoUsuarios.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {
namespace WS_UNIDADE {

using implantacao::Campos;
using implantacao::Recusa;
using Resultados = std::vector<ResultadoImplantacao>;

using implantacao::SmallintMaximo;

// The queries given here select the constant 1, so NULL can only mean that no row was found. The
// read runs in the line's own transaction `tr` and therefore sees what the same line has already
// written.
bool existe(db::Database& banco, db::Transaction& tr, const QString& sql, const QVariantMap& valores)
{
    return !db::scalar(banco, sql, valores, &tr).isNull();
}

using implantacao::grava;

int exec(db::Database& banco, db::Transaction& tr, const QString& sql, const QVariantMap& valores)
{
    return db::exec(banco, sql, valores, &tr);
}

// ----------------------------------------------------------------- simple registers

// A register keyed by its first field: `inclui` writes the row after the checks.
Resultados registro(db::Database& banco, const QString& rotulo, const QVariant& chave, const QString& procura,
                    const std::function<void(db::Transaction&)>& inclui)
{
    // The caller has read and checked its fields by now, so a malformed line is refused before a
    // transaction is opened. `procura` and `inclui` must work on the database given as `banco`, as
    // both use this transaction.
    db::Transaction tr(banco);
    const QString oque = QStringLiteral("%1 %2").arg(rotulo, chave.toString());
    return {grava(tr, oque, [&] {
        // `procura` must have :K as its one parameter. A key found answers false, which leaves the
        // stored row as it is; this is what lets the same set-up file be run twice.
        if (existe(banco, tr, procura, {{QStringLiteral("K"), chave}}))
            return false;
        inclui(tr);
        return true;
    })};
}

// The shape the simple registers share: Campos gets the line with its column names, the fields are
// read into locals, and registro() looks the key up before the lambda inserts. The locals are
// captured by reference, which holds because registro() runs the lambda before it returns.
Resultados grupo(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("nome")});
    const QVariant codigo = c.inteiro(0);
    const QString nome = c.texto(1, 40);
    return registro(banco, QStringLiteral("grupo"), codigo, QStringLiteral("SELECT 1 FROM GRUPOMED WHERE A_GRUPOM = :K"),
                    [&](db::Transaction& tr) {
                        exec(banco, tr, QStringLiteral("INSERT INTO GRUPOMED (A_GRUPOM, A_NOMEGRUPO, CODIGO, DATA1) "
                                                       "VALUES (:A_GRUPOM, :A_NOMEGRUPO, 1, CURRENT_TIMESTAMP)"),
                             {{QStringLiteral("A_GRUPOM"), codigo}, {QStringLiteral("A_NOMEGRUPO"), nome}});
                    });
}

Resultados especialidade(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("nome"), QStringLiteral("CBO"),
                       QStringLiteral("interconsulta")});
    // The specialty's code is text, unlike the numbers that key the other simple registers, so
    // "01" and "1" are two specialties.
    const QString codigo = c.texto(0, 4);
    const QString nome = c.texto(1, 60);
    // An empty CBO goes in as NULL, which the lookup behind DadosProfissionalTISS passes over just
    // as it does an empty text.
    const QString cbo = c.texto(2, 15, false);
    // The exams of an inpatient ask an interconsultation of the specialties marked S.
    const QString interconsulta = c.texto(3, 1, false).toUpper();
    // Capitals were made before the test, so "s" is taken and stored as "S"; any other letter
    // refuses the line.
    if (!interconsulta.isEmpty() && interconsulta != QLatin1String("S"))
        throw Recusa(QStringLiteral("interconsulta é S ou vazio: \"%1\"").arg(interconsulta));
    // TRIM lets a code stored with padding still match: one kept as "12" and two spaces is found
    // by "12". FIRST 1 keeps the answer to one row should several match.
    return registro(banco, QStringLiteral("especialidade"), codigo,
                    QStringLiteral("SELECT FIRST 1 1 FROM ESPECIALIDADE WHERE TRIM(CODESP) = :K"), [&](db::Transaction& tr) {
                        exec(banco, tr, QStringLiteral("INSERT INTO ESPECIALIDADE (CODESP, NOME, CBO, ATIVO, INTERCONSULTA) "
                                                       "VALUES (:CODESP, :NOME, :CBO, 'S', :INTERCONSULTA)"),
                             {{QStringLiteral("CODESP"), codigo},
                              {QStringLiteral("NOME"), nome},
                              {QStringLiteral("CBO"), cbo.isEmpty() ? QVariant() : QVariant(cbo)},
                              {QStringLiteral("INTERCONSULTA"),
                               interconsulta.isEmpty() ? QVariant() : QVariant(interconsulta)}});
                    });
}

Resultados tabela(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("número"), QStringLiteral("descrição"), QStringLiteral("tipo"),
                       QStringLiteral("edição")});
    const QVariant numero = c.inteiro(0, true, SmallintMaximo);
    const QString descricao = c.texto(1, 40);
    // The health-plan registry offers a fee table of kind H as its procedure table and
    // one of kind T as its table of fees and daily rates.
    const QString tipo = c.texto(2, 1, false).toUpper();
    if (!tipo.isEmpty() && tipo != QLatin1String("H") && tipo != QLatin1String("T"))
        throw Recusa(QStringLiteral("tipo é H (honorários), T (taxas e diárias) ou vazio: \"%1\"").arg(tipo));
    // The edition of the codes the table holds; the plan's procedure table is a CBHPM one.
    const QString edicao = c.texto(3, 1, false).toUpper();
    static const QString kEdicoes = QStringLiteral("123456789T");
    // A substring search serves as a membership test because the field holds one character at
    // most: "5" passes, "0" does not. The empty text is let through by the first condition and
    // becomes "1" in the insert below.
    if (!edicao.isEmpty() && !kEdicoes.contains(edicao))
        throw Recusa(QStringLiteral("edição é 1 (AMB 90), 2 (AMB 92), 3 (AMB 96), 4 (AMB 99), 5 (CBHPM 3ª), "
                                    "6 (CBHPM 4ª), 7, 8 (SUS), 9 ou T: \"%1\"")
                         .arg(edicao));
    return registro(banco, QStringLiteral("tabela de honorários"), numero,
                    QStringLiteral("SELECT 1 FROM TABELAHON WHERE NUMERO = :K"), [&](db::Transaction& tr) {
                        exec(banco, tr, QStringLiteral("INSERT INTO TABELAHON (NUMERO, DESCRICAO, TIPO, PADRAO) "
                                                       "VALUES (:NUMERO, :DESCRICAO, :TIPO, :PADRAO)"),
                             {{QStringLiteral("NUMERO"), numero},
                              {QStringLiteral("DESCRICAO"), descricao},
                              {QStringLiteral("TIPO"), tipo.isEmpty() ? QVariant() : QVariant(tipo)},
                              {QStringLiteral("PADRAO"), edicao.isEmpty() ? QStringLiteral("1") : edicao}});
                    });
}

Resultados tratamento(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("nome"), QStringLiteral("tipo")});
    const QVariant codigo = c.inteiro(0);
    const QString nome = c.texto(1, 40);
    const QString tipo = c.texto(2, 1, false).toUpper();
    return registro(banco, QStringLiteral("tratamento"), codigo,
                    QStringLiteral("SELECT 1 FROM TRATAMENTO WHERE TRATAMENTO = :K"), [&](db::Transaction& tr) {
                        exec(banco, tr, QStringLiteral("INSERT INTO TRATAMENTO (TRATAMENTO, NOME, TIPO, ATIVO) "
                                                       "VALUES (:TRATAMENTO, :NOME, :TIPO, 'S')"),
                             {{QStringLiteral("TRATAMENTO"), codigo},
                              {QStringLiteral("NOME"), nome},
                              {QStringLiteral("TIPO"), tipo.isEmpty() ? QVariant() : QVariant(tipo)}});
                    });
}

// A new ward starts with no beds; leito() brings QUANTIDADE up to date with each bed it adds.
// Since leito() refuses a new bed whose ward is not stored, a file has to give its wards first.
Resultados ala(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("nome")});
    const QVariant codigo = c.inteiro(0, true, SmallintMaximo);
    const QString nome = c.texto(1, 40);
    return registro(banco, QStringLiteral("ala"), codigo, QStringLiteral("SELECT 1 FROM ALAS WHERE A_ALA = :K"),
                    [&](db::Transaction& tr) {
                        exec(banco, tr, QStringLiteral("INSERT INTO ALAS (A_ALA, A_NOME, QUANTIDADE, ATIVO) "
                                                       "VALUES (:A_ALA, :A_NOME, 0, 'S')"),
                             {{QStringLiteral("A_ALA"), codigo}, {QStringLiteral("A_NOME"), nome}});
                    });
}

// A bed of a ward that exists, free; the ward counts its beds.
Resultados leito(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("ala"), QStringLiteral("nome"), QStringLiteral("tratamento")});
    const QVariant codigo = c.inteiro(0, true, SmallintMaximo);
    const QVariant alaDoLeito = c.inteiro(1, true, SmallintMaximo);
    const QString nome = c.texto(2, 40);
    const QVariant trat = c.inteiro(3, false);
    return registro(banco, QStringLiteral("leito"), codigo, QStringLiteral("SELECT 1 FROM LEITOS WHERE LEITO = :K"),
                    [&](db::Transaction& tr) {
                        // Ward and treatment are looked up inside the lambda, after the bed's own
                        // key. A bed already stored is thus kept without these checks, and a
                        // re-run does not fail over a ward that has since gone.
                        if (!existe(banco, tr, QStringLiteral("SELECT 1 FROM ALAS WHERE A_ALA = :A"), {{QStringLiteral("A"), alaDoLeito}}))
                            throw Recusa(QStringLiteral("a ala %1 não está cadastrada").arg(alaDoLeito.toString()));
                        if (!trat.isNull() &&
                            !existe(banco, tr, QStringLiteral("SELECT 1 FROM TRATAMENTO WHERE TRATAMENTO = :T"),
                                    {{QStringLiteral("T"), trat}}))
                            throw Recusa(QStringLiteral("o tratamento %1 não está cadastrado").arg(trat.toString()));
                        exec(banco, tr,
                             QStringLiteral("INSERT INTO LEITOS (LEITO, A_GRUPO, A_NOME, A_ATIVO, CODIGOINT, ESTADO, TRATAMENTO) "
                                            "VALUES (:LEITO, :A_GRUPO, :A_NOME, 'S', 0, '1', :TRATAMENTO)"),
                             {{QStringLiteral("LEITO"), codigo},
                              {QStringLiteral("A_GRUPO"), alaDoLeito},
                              {QStringLiteral("A_NOME"), nome},
                              {QStringLiteral("TRATAMENTO"), trat}});
                        // The beds are counted again, not added to the old number. The new row is
                        // already in this transaction, so a ward with 3 stored beds gets 4, and a
                        // count that had drifted is put right at the same time.
                        exec(banco, tr,
                             QStringLiteral("UPDATE ALAS SET QUANTIDADE = (SELECT COUNT(*) FROM LEITOS WHERE A_GRUPO = :A) "
                                            "WHERE A_ALA = :A"),
                             {{QStringLiteral("A"), alaDoLeito}});
                    });
}

// ------------------------------------------------------------------ stock products

// A product of the stock and its mat/med row for the accounts, under one number, written
// in each database in turn; a line whose product one of them lacks completes it.
Resultados semEstoque(const QString& oque)
{
    // The answer of the sections that must write to the stock when `estoque` is null. It is given
    // before any transaction is opened, so nothing is half written. kit() does without it, as the
    // stock only serves it for a check.
    return {{ResultadoImplantacao::Recusada, QStringLiteral("recusado: %1: o banco do estoque não foi encontrado").arg(oque)}};
}

// The billing class of a product (MATMED.A_CODAMB), which puts it among the drugs or the
// materials of the accounts and guides: its code or its name ("medicamento"); empty: none.
QVariant classeDoProduto(const QString& texto)
{
    // The names stand without accents because they are compared with what semAcento() returns. A
    // class added here needs its name in the same form, and the refusal text below, which lists
    // the names by hand, has to follow.
    static const std::pair<const char*, const char*> classes[] = {
        {"72140011", "medicamento"},    {"72140046", "material"},         {"72000000", "mat. especial"},
        {"72000001", "contraste"},      {"72000002", "med. especial"},    {"72000008", "ortese/protese"},
        {"72000009", "sintese/especial"}, {"99999999", "nao cobrar"},
    };
    if (texto.isEmpty())
        return {};
    // Inner runs of spaces become one, so extra spaces inside "mat. especial" do no harm. Name and
    // code lead to the same value: "material" and "72140046" both give 72140046.
    const QString chave = implantacao::semAcento(texto.simplified());
    for (const auto& [codigo, nome] : classes)
        if (chave == QLatin1String(codigo) || chave == QLatin1String(nome))
            return QString::fromLatin1(codigo);
    throw Recusa(QStringLiteral("classe é medicamento, material, mat. especial, contraste, med. especial, ortese/protese, "
                                "sintese/especial ou nao cobrar (ou o código, como 72140011): \"%1\"")
                     .arg(texto));
}

// Writes two halves, PRODUTOS in the stock database and MATMED in the main one, and reports them
// as one line. Everything that can be judged from the file alone, the class included, is checked
// first, so a bad field leaves both databases untouched.
Resultados produto(db::Database& banco, db::Database* estoque, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("número"), QStringLiteral("nome"), QStringLiteral("apresentação"), QStringLiteral("unidade"),
                       QStringLiteral("classe")});
    const QVariant numero = c.inteiro(0);
    const QString nome = c.texto(1, 50);
    const QString apresenta = c.texto(2, 20, false);
    const QVariant unidade = c.inteiro(3, false, SmallintMaximo);
    const QVariant classe = classeDoProduto(c.texto(4, 20, false));
    const QString oque = QStringLiteral("produto %1").arg(numero.toString());
    if (!estoque)
        return semEstoque(oque);
    // Each database in a transaction of its own, the stock's first: a run stopped between
    // the two leaves no transaction in limbo across them, and the next run adds the half
    // that is missing (each half is looked for on its own).
    const QVariantMap chave{{QStringLiteral("N"), numero}};
    db::Transaction noEstoque(*estoque);
    const ResultadoImplantacao estoqueGravado = grava(noEstoque, oque, [&] {
        // The unit is checked before the product is looked for, so a line with an unknown unit is
        // refused even when the product is already stored.
        if (!unidade.isNull() &&
            !existe(*estoque, noEstoque, QStringLiteral("SELECT 1 FROM MEDIDAS WHERE UNIDADE = :U"), {{QStringLiteral("U"), unidade}}))
            throw Recusa(QStringLiteral("a unidade %1 não está cadastrada").arg(unidade.toString()));
        if (existe(*estoque, noEstoque, QStringLiteral("SELECT 1 FROM PRODUTOS WHERE NUMERO = :N"), chave))
            return false;
        // CODIGOMM takes the product's own number; that is the link to the MATMED row written
        // below under the same number.
        exec(*estoque, noEstoque,
             QStringLiteral("INSERT INTO PRODUTOS (NUMERO, A_NOME, ATIVO, CODIGOMM, COD_EMBALAGEM, PODEPACIENTE, PODESOLICITAR, "
                            "ANTIBIOTICO, ALTAVIGILANCIA, CONTROLADO) VALUES (:N, :NOME, 'S', :N, :U, 'S', 'S', 'N', 'N', 'N')"),
             {{QStringLiteral("N"), numero}, {QStringLiteral("NOME"), nome}, {QStringLiteral("U"), unidade}});
        return true;
    });
    // With the stock half refused the main half is not tried, so the accounts get no product that
    // the stock turned down.
    if (estoqueGravado.tipo == ResultadoImplantacao::Recusada)
        return {estoqueGravado};
    // A re-run adds what is missing and changes nothing stored: a product already there
    // keeps its name and presentation, and its class too, unless it has none (made before
    // the file gave classes), which the file's then fills.
    db::Transaction noPrincipal(banco);
    bool classePreenchida = false;
    QString classeGuardada;
    ResultadoImplantacao principalGravado = grava(noPrincipal, oque, [&] {
        // One value tells three cases apart: NULL for no row, an empty text for a row without a
        // class, and the code for a row with one. COALESCE is needed for this, since a NULL class
        // would otherwise look like a missing row and lead to the INSERT.
        const QVariant guardada = db::scalar(banco, QStringLiteral("SELECT COALESCE(TRIM(A_CODAMB), '') FROM MATMED WHERE CODIGOMM = :N"),
                                             chave, &noPrincipal);
        if (!guardada.isNull()) {
            classeGuardada = guardada.toString();
            // Nothing to fill: either the file gives no class, or the row has one, which is kept
            // even if the file's differs.
            if (classe.isNull() || !classeGuardada.isEmpty())
                return false;
            exec(banco, noPrincipal,
                 QStringLiteral("UPDATE MATMED SET A_CODAMB = :CLASSE WHERE CODIGOMM = :N AND COALESCE(TRIM(A_CODAMB), '') = ''"),
                 {{QStringLiteral("N"), numero}, {QStringLiteral("CLASSE"), classe}});
            classePreenchida = true;
            return true;
        }
        exec(banco, noPrincipal,
             QStringLiteral("INSERT INTO MATMED (CODIGOMM, A_NOME, A_ATIVO, APRESENTA, A_CODAMB) "
                            "VALUES (:N, :NOME, 'S', :APRESENTA, :CLASSE)"),
             {{QStringLiteral("N"), numero},
              {QStringLiteral("NOME"), nome},
              {QStringLiteral("CLASSE"), classe},
              {QStringLiteral("APRESENTA"), apresenta.isEmpty() ? QVariant() : QVariant(apresenta)}});
        return true;
    });
    if (classePreenchida)
        principalGravado.texto = QStringLiteral("incluído: classe %1 do %2, que estava sem classe").arg(classe.toString(), oque);
    else if (principalGravado.tipo == ResultadoImplantacao::Mantida && !classe.isNull() && !classeGuardada.isEmpty() &&
             classeGuardada != classe.toString())
        principalGravado.texto += QStringLiteral(" (com a classe %1, que fica: o arquivo diz %2; mude-a no cadastro do produto)")
                                      .arg(classeGuardada, classe.toString());
    // One result stands for both halves. The main one is given when it changed something or was
    // refused, and when both halves were there already, since it may carry the note on the class.
    // A product missing from the stock alone is reported by the stock's result: if MATMED had
    // number 901 and PRODUTOS did not, the line does not read as kept.
    if (principalGravado.tipo != ResultadoImplantacao::Mantida || estoqueGravado.tipo == ResultadoImplantacao::Mantida)
        return {principalGravado};
    return {estoqueGravado};
}

// A unit the stock counts its products in, with how many units one package holds.
Resultados unidade(db::Database* estoque, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("nome"), QStringLiteral("fator")});
    // The products keep their unit in a SMALLINT (PRODUTOS.COD_EMBALAGEM).
    const QVariant codigo = c.inteiro(0, true, SmallintMaximo);
    const QString nome = c.texto(1, 40);
    const QVariant fator = c.inteiro(2, false, SmallintMaximo);
    // Tested after the fields are read: a line that is wrong in itself is reported for that, with
    // or without a stock database.
    if (!estoque)
        return semEstoque(QStringLiteral("unidade ") + codigo.toString());
    return registro(*estoque, QStringLiteral("unidade"), codigo, QStringLiteral("SELECT 1 FROM MEDIDAS WHERE UNIDADE = :K"),
                    [&](db::Transaction& tr) {
                        // Without a factor a package counts as one unit.
                        exec(*estoque, tr, QStringLiteral("INSERT INTO MEDIDAS (UNIDADE, NOME, FATOR) VALUES (:U, :NOME, :FATOR)"),
                             {{QStringLiteral("U"), codigo}, {QStringLiteral("NOME"), nome},
                              {QStringLiteral("FATOR"), fator.isNull() ? QVariant(1) : fator}});
                    });
}

// A cost centre the wards ask for products under.
Resultados centroDeCusto(db::Database* estoque, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("nome")});
    const QVariant codigo = c.inteiro(0, true, SmallintMaximo);
    const QString nome = c.texto(1, 300);
    if (!estoque)
        return semEstoque(QStringLiteral("centro de custo ") + codigo.toString());
    return registro(*estoque, QStringLiteral("centro de custo"), codigo, QStringLiteral("SELECT 1 FROM CCUSTO WHERE CCUSTO = :K"),
                    [&](db::Transaction& tr) {
                        exec(*estoque, tr,
                             QStringLiteral("INSERT INTO CCUSTO (CCUSTO, A_NOME, ATIVO, PACIENTE) VALUES (:C, :NOME, 'S', 'S')"),
                             {{QStringLiteral("C"), codigo}, {QStringLiteral("NOME"), nome}});
                    });
}

// A stock room the requests go to (the workstation asks room 1 unless set otherwise).
Resultados almoxarifado(db::Database* estoque, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("nome")});
    const QVariant codigo = c.inteiro(0, true, SmallintMaximo);
    const QString nome = c.texto(1, 40);
    if (!estoque)
        return semEstoque(QStringLiteral("estoque ") + codigo.toString());
    // ESTOQUE is the table as well as its key column; PRODSTOK calls the same number STOK, which
    // is how saldo() refers to the room.
    return registro(*estoque, QStringLiteral("estoque"), codigo, QStringLiteral("SELECT 1 FROM ESTOQUE WHERE ESTOQUE = :K"),
                    [&](db::Transaction& tr) {
                        exec(*estoque, tr,
                             QStringLiteral("INSERT INTO ESTOQUE (ESTOQUE, A_NOME, ATIVO, COMPRA) VALUES (:E, :NOME, 'S', 'S')"),
                             {{QStringLiteral("E"), codigo}, {QStringLiteral("NOME"), nome}});
                    });
}

// A product's opening balance in a stock room: given once, as the first count; the stock
// program moves it from then on, so a later run keeps the balance there.
Resultados saldo(db::Database* estoque, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("produto"), QStringLiteral("estoque"), QStringLiteral("saldo")});
    const QVariant produto = c.inteiro(0);
    const QVariant sala = c.inteiro(1, true, SmallintMaximo);
    const double quantidade = c.decimal(2, true, {3, 999999999.999}).toDouble();
    const QString oque = QStringLiteral("saldo do produto %1 no estoque %2").arg(produto.toString(), sala.toString());
    if (!estoque)
        return semEstoque(oque);
    db::Transaction tr(*estoque);
    return {grava(tr, oque, [&] {
        const QVariantMap chave{{QStringLiteral("P"), produto}, {QStringLiteral("S"), sala}};
        // Product and room must both be stored before a balance can join them, so the sections
        // with products and stock rooms come ahead of this one in a file.
        if (!existe(*estoque, tr, QStringLiteral("SELECT 1 FROM PRODUTOS WHERE NUMERO = :P"), {{QStringLiteral("P"), produto}}))
            throw Recusa(QStringLiteral("o produto %1 não está cadastrado").arg(produto.toString()));
        if (!existe(*estoque, tr, QStringLiteral("SELECT 1 FROM ESTOQUE WHERE ESTOQUE = :S"), {{QStringLiteral("S"), sala}}))
            throw Recusa(QStringLiteral("o estoque %1 não está cadastrado").arg(sala.toString()));
        // Product 901 opened in room 1 with 50, of which 30 have gone out since, stays at 20 when
        // the file is run again. The pair is the key: the same product may still get a first
        // balance in another room.
        if (existe(*estoque, tr, QStringLiteral("SELECT 1 FROM PRODSTOK WHERE PRODUTO = :P AND STOK = :S"), chave))
            return false;
        exec(*estoque, tr, QStringLiteral("INSERT INTO PRODSTOK (PRODUTO, STOK, SALDO, ATIVO) VALUES (:P, :S, :Q, 'S')"),
             {{QStringLiteral("P"), produto}, {QStringLiteral("S"), sala}, {QStringLiteral("Q"), quantidade}});
        return true;
    })};
}

// The ways a kit may be given, by the kit's column of each.
const std::map<QString, QString>& viasDoKit()
{
    // The left side is what the file writes, in small letters and without accents; the right side
    // is a column of PACOTE1 that kit() puts into the statement text. Names of columns cannot be
    // bound, so they come from this table and not from the file.
    static const std::map<QString, QString> vias = {
        {QStringLiteral("oral"), QStringLiteral("ORAL")},           {QStringLiteral("iv"), QStringLiteral("IV")},
        {QStringLiteral("im"), QStringLiteral("IM")},               {QStringLiteral("subcutanea"), QStringLiteral("SUBCUTANEA")},
        {QStringLiteral("sublingual"), QStringLiteral("SUBLINGUAL")}, {QStringLiteral("topico"), QStringLiteral("TOPICO")},
        {QStringLiteral("retal"), QStringLiteral("RETAL")},         {QStringLiteral("nasal"), QStringLiteral("NASAL")},
        {QStringLiteral("inalatoria"), QStringLiteral("INALATORIA")}, {QStringLiteral("ocular"), QStringLiteral("OCULAR")},
        {QStringLiteral("auricular"), QStringLiteral("AURICULAR")}, {QStringLiteral("vaginal"), QStringLiteral("VAGINAL")},
    };
    return vias;
}

// A kit the prescription picks, with the stock products it dispenses ("número x
// quantidade", separated by commas).
Resultados kit(db::Database& banco, db::Database* estoque, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("número"), QStringLiteral("nome"), QStringLiteral("vias"), QStringLiteral("produtos")});
    const QVariant numero = c.inteiro(0);
    const QString nome = c.texto(1, 60);
    QStringList colunasVia;
    // An empty field gives no parts and a kit without ways; "oral, iv" gives the columns ORAL and
    // IV. Each part is trimmed and put in small letters before the search, but accents are not
    // removed: "tópico" is unknown.
    for (const QString& v : c.texto(2, 200, false).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto it = viasDoKit().find(v.trimmed().toLower());
        if (it == viasDoKit().end()) {
            QStringList nomes;
            for (const auto& [palavra, coluna] : viasDoKit())
                nomes << palavra;
            throw Recusa(QStringLiteral("via desconhecida \"%1\" (use %2)").arg(v.trimmed(), nomes.join(QStringLiteral(", "))));
        }
        colunasVia << it->second;
    }
    std::vector<std::pair<int, int>> itens;
    static const QRegularExpression item(QStringLiteral("^(\\d+)\\s*(?:[xX]\\s*(\\d+))?$"));
    for (const QString& p : c.texto(3, 1000).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = item.match(p.trimmed());
        // toInt() answers 0 for a product number too large for an int, so the test for a positive
        // number refuses that as well.
        if (!m.hasMatch() || m.captured(1).toInt() <= 0 || (m.hasCaptured(2) && m.captured(2).toInt() > SmallintMaximo))
            throw Recusa(QStringLiteral("produto do kit como 901 x 2: \"%1\"").arg(p.trimmed()));
        // "901 x 2" becomes 901 with 2, and "901" alone becomes 901 with 1; a written quantity of
        // 0 is raised to 1.
        itens.emplace_back(m.captured(1).toInt(), m.hasCaptured(2) ? qMax(1, m.captured(2).toInt()) : 1);
    }
    return registro(banco, QStringLiteral("kit"), numero, QStringLiteral("SELECT 1 FROM PACOTE1 WHERE PACOTE = :K"),
                    [&](db::Transaction& tr) {
                        // All products are checked before the first insert. MATMED must have each
                        // one; PRODUTOS is asked only when a stock database is there, and in a
                        // read outside `tr`, which belongs to the main database.
                        for (const auto& [produto, quantidade] : itens) {
                            const QVariantMap p{{QStringLiteral("P"), produto}};
                            if (!existe(banco, tr, QStringLiteral("SELECT 1 FROM MATMED WHERE CODIGOMM = :P"), p) ||
                                (estoque && db::scalar(*estoque, QStringLiteral("SELECT 1 FROM PRODUTOS WHERE NUMERO = :P"), p).isNull()))
                                throw Recusa(QStringLiteral("o produto %1 não está cadastrado").arg(produto));
                        }
                        // Both lists have to grow in step, one 'S' for each column. For "oral, iv"
                        // the first ends in ", ORAL, IV" and the second in ", 'S', 'S'"; number
                        // and name stay bound values.
                        QString colunas = QStringLiteral("PACOTE, NOME, ATIVO, ANTIBIOTICO, EMERGENCIA, PRESCRICAO");
                        QString valores = QStringLiteral(":PACOTE, :NOME, 'S', 'N', 'N', 'S'");
                        for (const QString& v : std::as_const(colunasVia)) {
                            colunas += QStringLiteral(", ") + v;
                            valores += QStringLiteral(", 'S'");
                        }
                        exec(banco, tr, QStringLiteral("INSERT INTO PACOTE1 (%1) VALUES (%2)").arg(colunas, valores),
                             {{QStringLiteral("PACOTE"), numero}, {QStringLiteral("NOME"), nome}});
                        // The items go in under the same transaction as the kit. This matters for
                        // later runs: registro() looks only for the PACOTE1 row, so a kit stored
                        // with some items missing would be kept as it is and not completed.
                        for (const auto& [produto, quantidade] : itens)
                            exec(banco, tr,
                                 QStringLiteral("INSERT INTO PACOTE2 (PACOTE, CODIGO, QUANTIDADE, DISPENSAR, COBRAR, A_ATIVO) "
                                                "VALUES (:PACOTE, :CODIGO, :QUANTIDADE, 'S', 'S', 'S')"),
                                 {{QStringLiteral("PACOTE"), numero},
                                  {QStringLiteral("CODIGO"), produto},
                                  {QStringLiteral("QUANTIDADE"), quantidade}});
                    });
}

// ------------------------------------------------------------------ appointment slots

// Slots are made for the years ahead: "hoje+N" up to ten years, a date of this century.
constexpr int DiasAFrente = 3660;

// Answers an invalid QDate for whatever it cannot take, and the caller turns that into the
// refusal. `hoje` is passed in, so the result depends on the arguments alone. With `hoje` at
// 05/01/2027, "hoje+7" gives 12/01/2027.
QDate dia(const QString& texto, const QDate& hoje)
{
    // The text is matched in small letters, so "Hoje + 7" is understood too. Four digits at most
    // are read, which toInt() holds without overflow; the limit in days is applied afterwards:
    // 3660 passes, 3661 does not.
    static const QRegularExpression relativo(QStringLiteral("^hoje\\s*(?:\\+\\s*(\\d{1,4}))?$"));
    const QRegularExpressionMatch m = relativo.match(texto.trimmed().toLower());
    if (m.hasMatch()) {
        const int dias = m.hasCaptured(1) ? m.captured(1).toInt() : 0;
        return dias <= DiasAFrente ? hoje.addDays(dias) : QDate();
    }
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() && d.year() >= 2000 && d.year() <= 2099 ? d : QDate();
}

// The professional by his CPF (digits only) or his name, one of them.
QVariant profissional(db::Database& banco, db::Transaction& tr, const QString& quem)
{
    // Eleven digits and nothing else are taken for a CPF. A number written with dots and a dash
    // does not match and is looked for as a name.
    static const QRegularExpression digitos(QStringLiteral("^\\d{11}$"));
    const bool cpf = digitos.match(quem).hasMatch();
    db::Statement q(banco, &tr);
    // Two rows are enough to tell a single match from a doubtful one. A NULL in ATIVO counts as
    // active; only 'N' leaves the professional out.
    q.setSql(cpf ? QStringLiteral("SELECT FIRST 2 A_MEDICOS FROM MEDICOS WHERE A_CPF = :Q AND (ATIVO IS NULL OR ATIVO <> 'N')")
                 : QStringLiteral("SELECT FIRST 2 A_MEDICOS FROM MEDICOS WHERE UPPER(TRIM(A_NOME)) = :Q AND (ATIVO IS NULL OR ATIVO <> 'N')"));
    q.param(QStringLiteral("Q")).setValue(cpf ? quem : quem.toUpper());
    q.execute();
    QVariantList achados;
    while (q.next())
        achados << q.value(0);
    if (achados.isEmpty())
        throw Recusa(QStringLiteral("o profissional %1 não está cadastrado").arg(quem));
    if (achados.size() > 1)
        throw Recusa(QStringLiteral("há mais de um profissional %1: use o CPF").arg(quem));
    return achados.front();
}

// One day's free slots of a professional, from the first hour to before the last, each
// so many minutes; a slot the day has already is kept.
Resultados horarios(db::Database& banco, const LinhaImplantacao& l, const QDate& hoje)
{
    const Campos c(l, {QStringLiteral("profissional"), QStringLiteral("dia"), QStringLiteral("início"), QStringLiteral("fim"),
                       QStringLiteral("minutos"), QStringLiteral("procedimento")});
    const QString quem = c.texto(0, 40);
    const QString textoDia = c.texto(1, 20);
    const QDate data = dia(textoDia, hoje);
    if (!data.isValid())
        throw Recusa(QStringLiteral("dia é uma data de 2000 a 2099 como 05/01/2027, ou hoje, ou hoje+7 (até hoje+%1): \"%2\"")
                         .arg(DiasAFrente)
                         .arg(textoDia));
    const QTime inicio = c.hora(2);
    const QTime fim = c.hora(3);
    const int minutos = c.inteiro(4, true, 720).toInt();
    if (fim <= inicio)
        throw Recusa(QStringLiteral("o fim (%1) vem antes do início (%2)").arg(fim.toString("HH:mm"), inicio.toString("HH:mm")));
    const QString procedimento = c.texto(5, 8, false);

    db::Transaction tr(banco);
    const QString oque = QStringLiteral("horários de %1 em %2").arg(quem, data.toString(QStringLiteral("dd/MM/yyyy")));
    int incluidos = 0, mantidos = 0;
    ResultadoImplantacao r = grava(tr, oque, [&] {
        // The professional is found first, so an unknown or ambiguous one refuses the day before a
        // slot is written.
        const QVariant medico = profissional(banco, tr, quem);
        QVariant servico;
        if (!procedimento.isEmpty()) {
            // When several services carry the procedure code, the lowest CODIGOSERV is taken,
            // which gives the same service at each run on the same data. Without a procedure
            // `servico` stays NULL, and so do both columns of the slot.
            servico = db::scalar(banco, QStringLiteral("SELECT FIRST 1 CODIGOSERV FROM SERVICOS WHERE A_CODAMB = :A ORDER BY CODIGOSERV"),
                                 {{QStringLiteral("A"), procedimento}}, &tr);
            if (servico.isNull())
                throw Recusa(QStringLiteral("o procedimento %1 não está cadastrado").arg(procedimento));
        }
        // From 08:00 to 09:00 in steps of 20 minutes this makes 08:00, 08:20 and 08:40; 09:00 is
        // the end and gets no slot.
        for (QTime h = inicio; h < fim && h >= inicio; h = h.addSecs(minutos * 60)) {
            const QVariantMap chave{{QStringLiteral("M"), medico}, {QStringLiteral("D"), data}, {QStringLiteral("H"), h}};
            // Professional, day and hour make a slot the same. Its STATUS is not asked, so an hour
            // that is already taken is kept as it stands and not added a second time.
            if (existe(banco, tr, QStringLiteral("SELECT FIRST 1 1 FROM MARCACAO WHERE A_MEDICOS = :M AND DATA = :D AND HORA = :H"),
                       chave)) {
                ++mantidos;
                continue;
            }
            exec(banco, tr,
                 QStringLiteral("INSERT INTO MARCACAO (A_MEDICOS, DATA, HORA, STATUS, CODIGOAMB, CODIGOPROC, CODIGO, USERGERACAO) "
                                "VALUES (:M, :D, :H, 1, :CODIGOAMB, :CODIGOPROC, 1, 1)"),
                 {{QStringLiteral("M"), medico},
                  {QStringLiteral("D"), data},
                  {QStringLiteral("H"), h},
                  {QStringLiteral("CODIGOAMB"), procedimento.isEmpty() ? QVariant() : QVariant(procedimento)},
                  {QStringLiteral("CODIGOPROC"), servico}});
            ++incluidos;
        }
        // False when each hour was there already, so a day without new slots counts as kept.
        return incluidos > 0;
    });
    // A refusal keeps its reason. Otherwise the counts replace the text: if 08:20 was there
    // before, the example above reads 2 new and 1 already stored.
    if (r.tipo != ResultadoImplantacao::Recusada)
        r.texto = incluidos > 0 ? QStringLiteral("incluído: %1 (%2 novos, %3 já cadastrados)").arg(oque).arg(incluidos).arg(mantidos)
                                : QStringLiteral("já cadastrado: %1 (%2 horários)").arg(oque).arg(mantidos);
    return {r};
}

}  // namespace WS_UNIDADE
}  // namespace

// Sends one line to the handler of its section and answers with its results. The handlers differ
// in what they are given: the main database, the stock's or the postcodes' by pointer, or the
// reference day for the slots. A new section needs a branch here, since a name without one ends in
// the refusal at the bottom.
std::vector<ResultadoImplantacao> ImplantaLinha(db::Database& principal, db::Database* estoque,
                                                const LinhaImplantacao& linha, const QDate& hoje, db::Database* ceps)
{
    namespace d = WS_UNIDADE;
    try {
        const QString& s = linha.secao;
        if (s == QLatin1String("grupos"))
            return d::grupo(principal, linha);
        if (s == QLatin1String("especialidades"))
            return d::especialidade(principal, linha);
        if (s == QLatin1String("tabelas"))
            return d::tabela(principal, linha);
        if (s == QLatin1String("tratamentos"))
            return d::tratamento(principal, linha);
        if (s == QLatin1String("alas"))
            return d::ala(principal, linha);
        if (s == QLatin1String("leitos"))
            return d::leito(principal, linha);
        if (s == QLatin1String("produtos"))
            return d::produto(principal, estoque, linha);
        if (s == QLatin1String("kits"))
            return d::kit(principal, estoque, linha);
        if (s == QLatin1String("unidades"))
            return d::unidade(estoque, linha);
        if (s == QLatin1String("centros de custo"))
            return d::centroDeCusto(estoque, linha);
        if (s == QLatin1String("estoques"))
            return d::almoxarifado(estoque, linha);
        if (s == QLatin1String("saldos"))
            return d::saldo(estoque, linha);
        // Some modules own a list of sections, so the name is looked up in that list and the whole
        // line is passed on, section included.
        if (SecoesImplantacaoPlanos().contains(s))
            return ImplantaPlano(principal, linha);
        if (s == QLatin1String(SecaoImplantacaoGuias))
            return ImplantaGuias(principal, linha);
        if (s == QLatin1String(SecaoImplantacaoCEP))
            return ImplantaCEP(ceps, linha);
        if (s == QLatin1String("horarios"))
            return d::horarios(principal, linha, hoje);
        if (s == QLatin1String(SecaoImplantacaoCID))
            return ImplantaCID(principal, linha);
        if (s == QLatin1String(SecaoImplantacaoLaboratorio))
            return ImplantaLaboratorio(principal, linha);
        if (SecoesImplantacaoPrecos().contains(s))
            return ImplantaPreco(principal, linha);
        if (SecoesImplantacaoUsuarios().contains(s))
            return ImplantaUsuario(principal, linha);
        if (s == QLatin1String(SecaoImplantacaoClientes))
            return ImplantaCliente(principal, estoque, linha);
        if (SecoesImplantacaoListas().contains(s))
            return ImplantaLista(principal, linha);
        // The names are compared exactly, letter case included, so "Alas" would end here while
        // "alas" has its handler.
        return {{ResultadoImplantacao::Recusada, QStringLiteral("seção desconhecida ") + s}};
    } catch (const implantacao::Recusa& r) {
        // Takes the refusals raised while the fields are read, outside a transaction. A fee table
        // line with type X gives "recusado: tabelas 5 | Honorários | X: tipo é H ...". Three
        // values in one arg() call are filled in together, so a "%1" typed in a field stays plain
        // text. Other exceptions are not caught here and go on to the caller.
        return {{ResultadoImplantacao::Recusada,
                 QStringLiteral("recusado: %1 %2: %3")
                     .arg(linha.secao, linha.campos.join(QStringLiteral(" | ")), QString::fromUtf8(r.what()))}};
    }
}
