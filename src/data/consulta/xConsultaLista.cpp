// The lists of the lookup dialog: preparing a kind (its statement, caption and columns),
// the opening filter of every activation, the incremental search and the column sort.
// A statement is assembled from the kind's parts: select lines, "WHERE" + filter, further
// lines, "ORDER BY" + order, direction. Orders come from the kind's own columns only.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Modal.h"

namespace {

const QString palavraTratamento = QStringLiteral("Tratamento");
const QString palavraEspecialidadesProf = QStringLiteral("Especialidades do Profissional");

// Blank conditions are skipped, so a list with nothing to say joins to an empty string, and
// montaLista then writes no WHERE. The parts are joined as they come: one that contains OR must
// bring its own parentheses.
QString juntaCondicoes(const QStringList& condicoes)
{
    QStringList partes;
    for (const QString& c : condicoes)
        if (!c.trimmed().isEmpty())
            partes << c;
    return partes.join(QStringLiteral(" AND "));
}

// The current row's value of a shared dataset's field, null when it has none.
QVariant valorDe(db::DataSet* dataSet, const char* campo)
{
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return {};
    db::Field* f = dataSet->findField(QLatin1String(campo));
    return f ? f->value() : QVariant();
}

}  // namespace

// ---------------------------------------------------------------- preparation

int TConsulta::mostraMembro(const char* metodo)
{
    // The method's name is the key to the member's entry, which supplies the word of the kind. The
    // name must be in that table, as everything below depends on the entry.
    const MembroConsulta* membro = MembroConsultaDe(QLatin1String(metodo));
    Q_ASSERT(membro);
    const QString palavra = membro->palavra;
    // Only this word has two variants, so the professional on the current item picks one; any
    // other word is looked up directly.
    const TipoConsulta* tipo = palavra == palavraEspecialidadesProf ? tipoEspecialidadesDoProfissional()
                                                                    : TipoConsultaDe(palavra);
    Q_ASSERT(tipo);
    if (tipo->caixaAlta)
        caixaAlta_ = true;
    if (palavra == QLatin1String("Glosas"))
        Label7->hide();
    // "Pacientes" changes the grid options only when the caption already holds that word; other
    // kinds apply theirs unconditionally.
    if (palavra != QLatin1String("Pacientes") || Label3->text() == palavra)
        opcoesGrade(tipo->edicao);
    if (membro->teste == TesteChave::ResetAntes)
        limpaColunas();
    // Without a test the kind is prepared on every call; otherwise only when the caption in Label3
    // equals the member's word. If neither holds, the dialog opens on the list prepared earlier.
    if (membro->teste == TesteChave::SemTeste || Label3->text() == palavra)
        preparaTipo(*tipo, false);
    return ui::Modal::exec(*this);
}

// The kind comes from the caption in Label3, which the caller must set first. The dialog is put
// back on Query1 with one blank column beforehand, so a caption without a general kind does not
// show the columns of an earlier one.
int TConsulta::ShowModalParts()
{
    CheckBox1->hide();
    Label7->hide();
    const QString palavra = Label3->text();
    opcoesGrade(palavra == QLatin1String("Pacientes"));
    limpaColunas();
    DataSource->setDataSet(Query1);
    listaAtual_ = ListaConsulta::Query1;
    const TipoConsulta* tipo = TipoConsultaDe(palavra);
    if (tipo && tipo->geral) {
        preparaTipo(*tipo, true);
        if (palavra == QLatin1String("Usuário")) {
            CheckBox1->show();
            Label7->show();
            CheckBox1->setChecked(true);
        }
    }
    return ui::Modal::exec(*this);
}

// Prepares nothing: the dialog runs with the list, title and columns left by the last preparation.
int TConsulta::Mostra()
{
    return ui::Modal::exec(*this);
}

// The three settings move together: an editable grid selects cells, a read-only one selects whole
// rows.
void TConsulta::opcoesGrade(bool edicao)
{
    DBGrid1->setEditingEnabled(edicao);
    DBGrid1->setGridReadOnly(!edicao);
    DBGrid1->setRowSelect(!edicao);
}

// The grid is left with one unbound column, not with none; colunas does the same for an empty
// list.
void TConsulta::limpaColunas()
{
    std::vector<std::unique_ptr<ui::GridColumn>> uma;
    uma.push_back(std::make_unique<ui::GridColumn>());
    DBGrid1->gridModel()->setColumns(std::move(uma));
}

void TConsulta::colunas(const std::vector<ColunaConsulta>& lista)
{
    std::vector<std::unique_ptr<ui::GridColumn>> novas;
    for (const ColunaConsulta& c : lista)
        novas.push_back(std::make_unique<ui::GridColumn>(c.campo, c.titulo, c.largura));
    if (novas.empty())
        novas.push_back(std::make_unique<ui::GridColumn>());
    DBGrid1->gridModel()->setColumns(std::move(novas));
}

// Query1 and Query2 are the dialog's own, while Precos and TabSus are shared through Dados, which
// must exist for those two. Query1 leaves the switch by break so that the return after it serves
// as the default.
db::DataSet& TConsulta::datasetDe(ListaConsulta lista) const
{
    switch (lista) {
    case ListaConsulta::Query2:
        return *Query2;
    case ListaConsulta::Precos:
        return *Dados->Precos;
    case ListaConsulta::TabSus:
        return *Dados->TabSus;
    case ListaConsulta::Query1:
        break;
    }
    return *Query1;
}

db::DataSet* TConsulta::listaMostrada() const
{
    return DataSource->dataSet();
}

void TConsulta::preparaTipo(const TipoConsulta& tipo, bool generico)
{
    limpaColunas();
    // Set before montaLista, which chooses between Query1 and Query2 by this field.
    listaAtual_ = generico ? tipo.listaGenerica : tipo.lista;
    db::DataSet& lista = datasetDe(listaAtual_);
    tipo_ = &tipo;
    if (listaAtual_ == ListaConsulta::Query1 || listaAtual_ == ListaConsulta::Query2) {
        montaLista(tipo, filtroAbertura(tipo), tipo.ordem);
        direcaoAtual_ = tipo.direcao;
    } else if (!lista.active()) {
        // A shared list that is already open is shown as it stands, without being read again.
        lista.open();
    }
    DataSource->setDataSet(&lista);
    setWindowTitle(generico && !tipo.tituloGenerico.isEmpty() ? tipo.tituloGenerico : tipo.titulo);
    // The generic caption and columns are optional; when a kind leaves them empty, its ordinary
    // ones are used.
    colunas(generico && !tipo.colunasGenericas.empty() ? tipo.colunasGenericas : tipo.colunas);
}

// With no item open, or with A_MEDICOS null or blank, the " (todas)" kind is returned, which needs
// no professional.
const TipoConsulta* TConsulta::tipoEspecialidadesDoProfissional() const
{
    const QVariant medico = valorDe(Dados ? Dados->CPS2 : nullptr, "A_MEDICOS");
    const bool comProfissional = !medico.isNull() && !medico.toString().trimmed().isEmpty();
    return TipoConsultaDe(comProfissional ? palavraEspecialidadesProf
                                          : palavraEspecialidadesProf + QStringLiteral(" (todas)"));
}

// ---------------------------------------------------------------- statements

QString TConsulta::filtroAbertura(const TipoConsulta& tipo) const
{
    // For this kind the stored opening is replaced by a condition on the column that is not the
    // sort column: ordered by A_CODAMB it filters on NOME, otherwise on A_CODAMB. ordemAtual_ is
    // the order of the last statement built.
    QString abertura = tipo.abertura;
    if (tipo.palavra == palavraTratamento)
        abertura = ordemAtual_ == QLatin1String("A_CODAMB") ? QStringLiteral("NOME >= 'A'")
                                                            : QStringLiteral("A_CODAMB >= ''");
    return juntaCondicoes({abertura, tipo.fixo, CheckBox1->isChecked() ? tipo.ativo : QString()});
}

QString TConsulta::filtroBusca(const TipoConsulta& tipo, const TermoBusca& termo) const
{
    // When the treatments are sorted by code, the typed text is compared with the code alone
    // instead of the kind's usual expressions.
    QStringList comparados = tipo.comparado;
    if (tipo.palavra == palavraTratamento && ordemAtual_ == QLatin1String("A_CODAMB"))
        comparados = {QStringLiteral("A_CODAMB")};
    QStringList comparacoes;
    for (const QString& expressao : comparados)
        comparacoes << QStringLiteral("%1 %2 :BUSCA").arg(expressao, termo.operador());
    QString comparacao = comparacoes.join(QStringLiteral(" OR "));
    // AND binds tighter than OR, so several comparisons need parentheses before the fixed filter
    // is added. With expressions X and Y and the operator LIKE, the result is "(X LIKE :BUSCA OR Y
    // LIKE :BUSCA)".
    if (comparacoes.size() > 1)
        comparacao = QLatin1Char('(') + comparacao + QLatin1Char(')');
    return juntaCondicoes({comparacao, tipo.fixo, CheckBox1->isChecked() ? tipo.ativo : QString()});
}

void TConsulta::montaLista(const TipoConsulta& tipo, const QString& filtro, const QString& ordem)
{
    db::DataSet& lista = datasetDe(listaAtual_ == ListaConsulta::Query2 ? ListaConsulta::Query2 : ListaConsulta::Query1);
    lista.close();
    QStringList linhas = tipo.selecao;
    // An empty filter leaves a blank line rather than a bare WHERE, which would not parse.
    linhas << (filtro.isEmpty() ? QString() : QStringLiteral("WHERE ") + filtro);
    linhas << tipo.depois;
    linhas << QStringLiteral("ORDER BY ") + ordem;
    linhas << direcaoAtual_;
    lista.sql().setLines(linhas);
    // Kept so that a later sort can rebuild the statement with the same filter, and a later search
    // with the same order.
    filtroAtual_ = filtro;
    ordemAtual_ = ordem;
    abreLista(lista);
}

// Parameters are bound again at each opening, by the names the statement really uses, so the rows
// follow the records current at that moment. A query without a statement stays closed.
void TConsulta::abreLista(db::DataSet& lista)
{
    lista.close();
    if (lista.sql().isEmpty())
        return;
    for (const QString& nome : lista.params().names())
        lista.param(nome).setValue(valorParametro(nome));
    kitsInativos_.clear();
    lista.open();
}

// Maps a parameter name to its present value; an unknown name, or a source without a current row,
// gives null.
QVariant TConsulta::valorParametro(const QString& nome) const
{
    if (nome == QLatin1String("BUSCA"))
        return termo_.padrao;
    if (nome == QLatin1String("CODIGOAMB"))
        return CodigoAMB;
    if (nome == QLatin1String("X_CODIGOAMB"))
        return x_CodigoAMB;
    if (nome == QLatin1String("CODAMBGRUPO"))
        return CodAMBGrupo;
    if (nome == QLatin1String("SETOR")) {
        bool numero = false;
        const int setor = Label6->text().trimmed().toInt(&numero);
        // Text that is not a whole number binds null, not 0: "12" gives 12, "abc" gives null.
        return numero ? QVariant(setor) : QVariant();
    }
    if (!Dados)
        return {};
    if (nome == QLatin1String("UF"))
        return valorDe(Dados->Paciente, "UF");
    if (nome == QLatin1String("CONVENIO"))
        return valorDe(Dados->CPS1, "CONVENIO");
    if (nome == QLatin1String("MEDICO")) {
        const QVariant medico = valorDe(Dados->CPS2, "A_MEDICOS");
        return medico.isNull() ? QVariant() : QVariant(medico.toString().trimmed().toInt());
    }
    // Has its own name because CODIGOAMB is already taken by the dialog's field; this one reads
    // the current item.
    if (nome == QLatin1String("CODIGOAMB_ITEM"))
        return valorDe(Dados->CPS2, "CODIGOAMB");
    return {};
}

// ---------------------------------------------------------------- activation

void TConsulta::aplicaAtivacao()
{
    const QString palavra = Label3->text();
    const TipoConsulta* tipo = palavra == palavraEspecialidadesProf ? tipoEspecialidadesDoProfissional()
                                                                    : TipoConsultaDe(palavra);
    tipo_ = tipo;
    const bool listaPropria = listaAtual_ == ListaConsulta::Query1 || listaAtual_ == ListaConsulta::Query2;
    // Here the statement is not rebuilt. An own query is reopened to take fresh parameter values;
    // a shared list is left untouched.
    if (!tipo || !listaPropria || tipo->ativacao == AtivacaoConsulta::Mantem) {
        if (listaPropria)
            abreLista(datasetDe(listaAtual_));
        return;
    }
    if (tipo->ativacao == AtivacaoConsulta::Reconstroi) {
        direcaoAtual_ = tipo->direcao;
        montaLista(*tipo, filtroAbertura(*tipo), tipo->ordem);
        DataSource->setDataSet(&datasetDe(listaAtual_));
        if (palavra == QLatin1String("GlosaTiss") || palavra == QLatin1String("EVENTOS") ||
            palavra == QLatin1String("MatMedConvenio")) {
            setWindowTitle(tipo->titulo);
            colunas(tipo->colunas);
        }
        return;
    }
    // The remaining mode returns to the opening filter but keeps the order the user last sorted
    // by.
    montaLista(*tipo, filtroAbertura(*tipo), ordemAtual_.isEmpty() ? tipo->ordem : ordemAtual_);
}

// ---------------------------------------------------------------- search and sort

void TConsulta::Pesquisa()
{
    db::DataSet* mostrada = listaMostrada();
    if (!mostrada)
        return;
    const bool listaPropria = mostrada == Query1 || mostrada == Query2;
    // One failure ends the pending search; the grid always paints again.
    Busca.Reinicia();
    const RepinturaSuspensa repintura(DBGrid1);

    // A kind with nothing to compare, or a shared list, cannot be filtered by the typed text, so
    // the list is only read again.
    if (!tipo_ || tipo_->comparado.isEmpty() || !listaPropria) {
        mostrada->close();
        if (listaPropria)
            abreLista(*mostrada);
        else
            mostrada->open();
        return;
    }
    const bool porCodigo = tipo_->palavra == palavraTratamento && ordemAtual_ == QLatin1String("A_CODAMB");
    // Must precede montaLista, which opens the query and binds :BUSCA from termo_. Codes are
    // searched without the conversion to capitals.
    termo_ = MontaTermoBusca(w_Busca->text(), w_BuscaParcial->isChecked(), tipo_->maiusculas && !porCodigo);
    montaLista(*tipo_, filtroBusca(*tipo_, termo_), ordemAtual_.isEmpty() ? tipo_->ordem : ordemAtual_);
}

void TConsulta::OrdenaPorColuna(int coluna)
{
    db::DataSet* mostrada = listaMostrada();
    if (!mostrada)
        return;
    ui::GridColumn* c = DBGrid1->gridModel()->column(coluna);
    const QString campo = c ? c->fieldName : QString();
    bool daLista = false;
    // The field name goes into ORDER BY as text, so it is accepted only if it matches, ignoring
    // case, a column of the kind's ordinary or generic set.
    if (tipo_ && tipo_->ordenavel && !campo.isEmpty()) {
        for (const auto* lista : {&tipo_->colunas, &tipo_->colunasGenericas})
            for (const ColunaConsulta& cc : *lista)
                daLista = daLista || cc.campo.compare(campo, Qt::CaseInsensitive) == 0;
    }
    if (!daLista || (mostrada != Query1 && mostrada != Query2)) {
        mostrada->reopen();
        return;
    }
    // Every sort is ascending, so a second click on the same heading does not reverse it. The
    // filter and termo_ are unchanged, and a search in effect survives the sort.
    direcaoAtual_ = QStringLiteral("ASC");
    montaLista(*tipo_, filtroAtual_, campo.toUpper());
}
