/*
 * Creates a fee table as a copy of another's header and fills it from the lines of the SIGTAP
 * procedure file. CriaTabelaHon returns the new number, under which CarregaProcedimentos then
 * writes one SERVICOS row per line, taking what the file does not carry from the source table. It
 * also adds to PROCEDIMENTO the procedures not registered yet. Both work on the caller's
 * transaction and neither commits nor rolls back, so after an exception the caller decides what
 * becomes of the rows already written.
 */
#include "billing/catalogue/imports/xSigtapTabela.h"

#include <QHash>
#include <QVariantList>

#include "billing/catalogue/imports/xSigtapCampos.h"
#include "billing/catalogue/imports/xSigtapGerador.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace sigtap {

namespace {

// Header columns taken unchanged from the source fee table. The names are joined directly into the
// SQL, so this must remain a list of fixed column names.
const char* const kCopiadas[] = {"LOGO",   "FILME",  "PORTE0", "PORTE1", "PORTE2", "PORTE3",     "PORTE4",
                                 "PORTE5", "PORTE6", "PORTE7", "MOEDA",  "OBSERVACAO", "TIPO", "STATUS",
                                 "PORTE8", "PADRAO", "PADRAOTISS", "PERMIT_INS_PROC", "DESATIVATAB"};

// The attributes SIGTAP does not carry, from the source table's row of the same code.
const char* const kDaOrigem[] = {"A_TIPO", "CONTABIL", "A_AUXILIO", "A_PORTE", "A_FILME", "INCIDENCIA", "LAB"};

// The separator keeps pairs apart that would join to the same text: "1" with "23" and "12" with
// "3".
QString chave(const QString& grupo, const QString& codigo) { return grupo + QChar(0x1f) + codigo; }

// Reads the source table once into memory, so the load needs no query per line for these
// attributes. Each entry holds seven values in the order of kDaOrigem.
QHash<QString, QVariantList> atributosDaOrigem(db::Database& banco, db::Transaction& tr, int origem)
{
    QHash<QString, QVariantList> h;
    db::Statement q(banco, &tr);
    // The columns after the first two must stay in the order of kDaOrigem, because the values are
    // later paired with those names by position. The sort makes it definite which row of a
    // repeated code comes first.
    q.setSql(QStringLiteral("select GRUPOSUS, A_CODAMB, A_TIPO, CONTABIL, A_AUXILIO, A_PORTE, A_FILME, INCIDENCIA, LAB\n"
                            "from SERVICOS where TABELA = :TABELA order by CODIGOSERV"));
    q.param(QStringLiteral("TABELA")).setValue(origem);
    q.execute();
    while (q.next()) {
        const QString k = chave(q.value(0).toString(), q.value(1).toString());
        if (h.contains(k))
            continue;   // the first row of a code, as a search would find it
        QVariantList v;
        // Columns 2 to 8 are the seven attributes; 0 and 1 have gone into the key.
        for (int c = 2; c < 9; ++c)
            v << q.value(c);
        h.insert(k, v);
    }
    return h;
}

}  // namespace

int CriaTabelaHon(db::Database& banco, db::Transaction& tr, int origem, const QString& descricao, int usuario)
{
    QString colunas;
    for (const char* c : kCopiadas)
        colunas += QStringLiteral(", ") + QString::fromLatin1(c);
    // Numbers typed by hand may stand above the generator: it is raised past them first.
    ElevaGerador(banco, tr, QStringLiteral("GEN_TABELAHON"), QStringLiteral("select max(NUMERO) from TABELAHON"));
    const int numero = int(ProximoDoGerador(banco, tr, QStringLiteral("GEN_TABELAHON")));
    db::Statement s(banco, &tr);
    // The same column text serves the insert list and the select list, so each copied column is
    // filled from itself. Number, description and user come from parameters in place of the
    // source's values.
    s.setSql(QStringLiteral("insert into TABELAHON (NUMERO, DESCRICAO, USER1") + colunas +
             QStringLiteral(")\nselect :NUMERO, :DESCRICAO, :USER1") + colunas +
             QStringLiteral(" from TABELAHON where NUMERO = :ORIGEM"));
    s.param(QStringLiteral("NUMERO")).setValue(numero);
    s.param(QStringLiteral("DESCRICAO")).setValue(descricao);
    s.param(QStringLiteral("USER1")).setValue(usuario);
    s.param(QStringLiteral("ORIGEM")).setValue(origem);
    s.execute();
    // A select that finds no source row inserts nothing and raises no engine error, so the count
    // is the only sign of a wrong `origem`.
    if (s.rowsAffected() != 1)
        throw db::DataError(QStringLiteral("source fee table not found"));
    return numero;
}

// Stops at the first line it cannot accept by throwing ProcedimentoRecusado with the code and
// name. The rows of earlier lines are then still pending on `tr`.
ProcedimentosCarregados CarregaProcedimentos(db::Database& banco, db::Transaction& tr, int tabela, int origem,
                                             const QStringList& linhas, const std::function<void(int)>& passo)
{
    const QHash<QString, QVariantList> daOrigem = atributosDaOrigem(banco, tr, origem);
    // Used for a code the source table lacks. The seven values stand in the order of kDaOrigem, so
    // LAB, the last, is null.
    const QVariantList semOrigem = {QStringLiteral("H"), 0, 0, 0, 0, 0, QVariant()};

    db::Statement servico(banco, &tr), existe(banco, &tr), registro(banco, &tr);
    servico.setSql(QStringLiteral(
        "insert into SERVICOS (TABELA, GRUPOSUS, A_CODAMB, A_NOME, A_RESUMO, A_SEXO, A_VEZES, PERMANENCIA,\n"
        "A_MINIMO, A_MAXIMO, ATIVO, SADT, SA, SP, CH, A_TIPO, CONTABIL, A_AUXILIO, A_PORTE, A_FILME, INCIDENCIA, LAB,\n"
        "CO, CHB, GRUPO, EMPRESA)\n"
        "values (:TABELA, :GRUPOSUS, :A_CODAMB, :A_NOME, :A_RESUMO, :A_SEXO, :A_VEZES, :PERMANENCIA,\n"
        ":A_MINIMO, :A_MAXIMO, 'S', :SADT, :SA, :SP, :CH, :A_TIPO, :CONTABIL, :A_AUXILIO, :A_PORTE, :A_FILME,\n"
        ":INCIDENCIA, :LAB, 0, null, '0', '1')"));
    existe.setSql(QStringLiteral("select first 1 1 from PROCEDIMENTO where CODPROC = :CODPROC"));
    registro.setSql(QStringLiteral(
        "insert into PROCEDIMENTO (ID, CODIGO, NOME, COD_GRUPO, COD_SUBGRUPO, COD_FORMA_ORG, COMPLEXIDADE,\n"
        "DIAS_PERMANENCIA, QTDE_MAXIMA, VLR_SA, VLR_SH, VLR_SP, IDADE_MIN, IDADE_MAX, USUARIO_INC, USUARIO_ALT,\n"
        "EXIGE_AUTORIZACAO, ADM_TRAT_CONTINUADO, ADM_ANESTESIA, ESPECIAL, CNRAC, SEXO, DESCRICAO, CODPROC,\n"
        "SEQUENCIA)\n"
        "values (:ID, :CODIGO, :NOME, :COD_GRUPO, :COD_SUBGRUPO, :COD_FORMA_ORG, :COMPLEXIDADE,\n"
        ":DIAS_PERMANENCIA, :QTDE_MAXIMA, :VLR_SA, :VLR_SH, :VLR_SP, :IDADE_MIN, :IDADE_MAX, 'TREVANO', 'TREVANO',\n"
        "'N', 'N', 'N', 'N', 'N', :SEXO, :DESCRICAO, :CODPROC, :SEQUENCIA)"));
    // The register's generators are raised only when the first new procedure turns up, and once is
    // enough: later keys in this load come from the generators themselves.
    bool geradoresElevados = false;

    ProcedimentosCarregados r;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& l = linhas[i];
        // The ten-digit code is split as the catalogue keeps it: "0301010072" gives group "03" and
        // code "01010072".
        const QString grupo = Aparado(l, 1, 2), codigo = Aparado(l, 3, 8);
        const QString nome = NomeCatalogo(Campo(l, 11, 200));
        const std::optional<util::Currency> sh = Valor(l, 283), sa = Valor(l, 293), sp = Valor(l, 303);
        const std::optional<int> vezes = Inteiro(Campo(l, 263, 4)), permanencia = Inteiro(Campo(l, 267, 4));
        const std::optional<int> minimo = IdadeAnos(Campo(l, 275, 4)), maximo = IdadeAnos(Campo(l, 279, 4));
        // Prepared before the checks because both refusals below, of a bad field and of a failed
        // insert, report this text.
        const QString recusado = grupo + codigo + QLatin1Char(' ') + nome;
        // Blank numbers have already been read as zero, so only a field with something other than
        // digits is refused. The test comes before the values are used and before this line writes
        // anything.
        if (!sh || !sa || !sp || !vezes || !permanencia || !minimo || !maximo)
            throw ProcedimentoRecusado(recusado);
        const bool comSA = ValorTexto(l, 293) != QLatin1String("00000000.00");
        // CH is SA when SA has an amount, otherwise SP plus SH: with SA zero, SP 50.00 and SH
        // 100.00 it is 150.00.
        const util::Currency ch = comSA ? *sa : *sp + *sh;

        // The test with contains is needed because a missing key would give an empty list, and the
        // loop below reads seven entries. On a const QHash the operator returns a copy, which this
        // reference keeps alive until the end of the pass.
        const QVariantList& attrs = daOrigem.contains(chave(grupo, codigo)) ? daOrigem[chave(grupo, codigo)] : semOrigem;
        try {
            auto p = [&](const char* coluna, const QVariant& v) { servico.param(QString::fromLatin1(coluna)).setValue(v); };
            p("TABELA", tabela);
            p("GRUPOSUS", grupo);
            p("A_CODAMB", codigo);
            p("A_NOME", nome);
            // The first 30 characters of the same field from which A_NOME takes 200; the cut is
            // made before the accents are folded.
            p("A_RESUMO", NomeCatalogo(Campo(l, 11, 30)));
            p("A_SEXO", SexoCatalogo(Campo(l, 262, 1)));
            p("A_VEZES", *vezes);
            p("PERMANENCIA", *permanencia);
            p("A_MINIMO", *minimo);
            p("A_MAXIMO", *maximo);
            p("SADT", sh->toDouble());
            p("SA", sa->toDouble());
            p("SP", sp->toDouble());
            p("CH", ch.toDouble());
            // Pairs names and values by position, so both lists must keep seven entries.
            for (int a = 0; a < 7; ++a)
                p(kDaOrigem[a], attrs[a]);
            servico.execute();
        } catch (const db::EngineError&) {
            // Only an engine error on the SERVICOS insert is reported as a refused procedure; an
            // error in the register statements below goes to the caller unchanged.
            throw ProcedimentoRecusado(recusado);
        }
        ++r.servicos;

        const QString codproc = Aparado(l, 1, 10);
        // The register is shared by the fee tables, so a procedure already there is left as it is,
        // even if this file brings other amounts. Rows added earlier in this load are found too.
        existe.param(QStringLiteral("CODPROC")).setValue(codproc);
        existe.execute();
        const bool jaRegistrado = existe.next();
        existe.close();
        if (!jaRegistrado) {
            if (!geradoresElevados) {
                ElevaGerador(banco, tr, QStringLiteral("GEN_PROCEDIMENTO"), QStringLiteral("select max(ID) from PROCEDIMENTO"));
                // CODIGO is text, so it is cast to compare as a number; as text "9" would rank
                // above "10". Only values of 1 to 18 digits take part, since others could make the
                // cast fail: bigint ends within 19 digits.
                ElevaGerador(banco, tr, QStringLiteral("GEN_PROCEDIMENTO_CODIGO"),
                             QStringLiteral("select max(cast(trim(CODIGO) as bigint)) from PROCEDIMENTO\n"
                                            "where trim(CODIGO) similar to '[0-9]{1,18}'"));
                geradoresElevados = true;
            }
            // Kept in a variable because the same number is stored twice, as ID and as text in
            // SEQUENCIA. CODIGO runs on its own generator and may differ.
            const qint64 id = ProximoDoGerador(banco, tr, QStringLiteral("GEN_PROCEDIMENTO"));
            auto p = [&](const char* coluna, const QVariant& v) { registro.param(QString::fromLatin1(coluna)).setValue(v); };
            p("ID", id);
            p("CODIGO", QString::number(ProximoDoGerador(banco, tr, QStringLiteral("GEN_PROCEDIMENTO_CODIGO"))));
            p("NOME", NomeCatalogo(Campo(l, 11, 40)));
            p("COD_GRUPO", grupo);
            // Subgroup and organisation form are the next two pairs of digits: in "0301010072" the
            // group is "03", the subgroup "01" and the form "01".
            p("COD_SUBGRUPO", Aparado(l, 3, 2));
            p("COD_FORMA_ORG", Aparado(l, 5, 2));
            p("COMPLEXIDADE", Complexidade(Campo(l, 261, 1)));
            p("DIAS_PERMANENCIA", *permanencia);
            p("QTDE_MAXIMA", *vezes);
            // The register receives the amounts as text with all their zeros, whereas SERVICOS
            // above received them as numbers.
            p("VLR_SA", ValorTexto(l, 293));
            p("VLR_SH", ValorTexto(l, 283));
            p("VLR_SP", ValorTexto(l, 303));
            p("IDADE_MIN", *minimo);
            p("IDADE_MAX", *maximo);
            p("SEXO", SexoRegistro(Campo(l, 262, 1)));
            p("DESCRICAO", NomeCatalogo(Campo(l, 11, 100)));
            p("CODPROC", codproc);
            p("SEQUENCIA", QString::number(id));
            registro.execute();
            ++r.registros;
        }
        // Called after both inserts of the line, so an index reported here stands for a line fully
        // written, though not yet committed.
        if (passo)
            passo(i);
    }
    return r;
}

}  // namespace sigtap
