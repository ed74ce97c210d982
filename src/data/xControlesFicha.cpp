/*
 * Builds record forms from questions stored in the database. SecoesDaFicha and PerguntasDaSecao
 * read the definitions, and each question's one-letter type then decides both its dataset field
 * and the input bound to it; the two meet through the column name. ComandosFicha writes the SQL
 * for the same columns, placed after a fixed set of audit columns. On screen each section is a box
 * that grows as its questions are added, after which GuardaAlturaSecao must record its height so
 * that the header can fold and unfold it.
 */
#include "data/xControlesFicha.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"

namespace {
namespace WS_UNIDADE {

// Labels and boxes draw with WindowText, input fields with Text, so both roles are set and one
// helper serves every control here.
void textoPreto(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    w->setPalette(p);
}

// A box only grows.
void cresce(QWidget* caixa, int altura)
{
    // Questions may come in any vertical order, so a later one placed higher up must not cut off
    // one already below it.
    if (caixa->height() < altura)
        caixa->setFixedHeight(altura);
}

}  // namespace WS_UNIDADE
}  // namespace

bool TipoPerguntaConhecido(const QString& tipo)
{
    // The length test is needed because contains looks for a substring: an empty type or "SN"
    // would otherwise pass.
    return tipo.size() == 1 && QStringLiteral("SNIDHATRLC").contains(tipo);
}

// Adds the question's column to the dataset and returns the field, or null for an unknown type, in
// which case nothing is added. It accepts the same types as CriaControlesPergunta, so a new letter
// has to be handled in both and in TipoPerguntaConhecido.
db::Field* CriaCampoPergunta(db::DataSet& tabela, const PerguntaFicha& p)
{
    if (!TipoPerguntaConhecido(p.tipo))
        return nullptr;
    const QString nome = p.coluna();
    db::Field* campo = nullptr;
    switch (p.tipo.front().toLatin1()) {
    case 'S':
        // The question's LARGURA also sets the column size: 300 gives 300 characters, while an
        // empty one arrives as 0 and falls back to 120 here, or 250 for a list.
        campo = &tabela.addField(nome, db::FieldType::String, p.larguraColuna > 0 ? p.larguraColuna : 120);
        break;
    case 'N':
        campo = &tabela.addField(nome, db::FieldType::Bcd);
        campo->precision = 18;
        campo->scale = 2;
        break;
    // A radio question shares the integer column because its group stores a number, not the
    // option's text.
    case 'I':
    case 'R':
        campo = &tabela.addField(nome, db::FieldType::Integer);
        break;
    case 'D':
        campo = &tabela.addField(nome, db::FieldType::Date);
        campo->displayFormat = QStringLiteral("dd/mm/yyyy");
        campo->editMask = QStringLiteral("!99/99/9999;1;_");
        break;
    case 'H':
        campo = &tabela.addField(nome, db::FieldType::Time);
        campo->displayFormat = QStringLiteral("hh:mm:ss");
        campo->editMask = QStringLiteral("!99:99;1;_");
        break;
    case 'A':
        campo = &tabela.addField(nome, db::FieldType::DateTime);
        campo->displayFormat = QStringLiteral("dd/mm/yyyy hh:mm:ss");
        campo->editMask = QStringLiteral("!99/99/9999 99:99:99;1;_");
        break;
    case 'T':
        campo = &tabela.addField(nome, db::FieldType::Memo);
        break;
    case 'L':
        campo = &tabela.addField(nome, db::FieldType::String, p.larguraColuna > 0 ? p.larguraColuna : 250);
        break;
    case 'C':
        campo = &tabela.addField(nome, db::FieldType::String, 1);
        break;
    default:
        return nullptr;
    }
    if (p.tipo != QLatin1String("T"))
        campo->displayLabel = p.descricao;
    campo->required = p.obrigatorio;
    return campo;
}

// Places the label and input by absolute position inside the section box, which owns them as their
// parent. An unknown type creates no control, so callers must allow for a result without an input.
ControlesPergunta CriaControlesPergunta(QWidget* caixa, const PerguntaFicha& p, db::DataSource& fonte,
                                        const QStringList& opcoes)
{
    using namespace WS_UNIDADE;
    ControlesPergunta c;
    if (!TipoPerguntaConhecido(p.tipo))
        return c;
    const QString chave = QString::number(p.id);
    const char tipo = p.tipo.front().toLatin1();
    // A radio group shows the description as its own title, so its rotulo is not set.
    if (tipo != 'R') {
        c.rotulo = new QLabel(p.descricao, caixa);
        c.rotulo->setObjectName(QStringLiteral("Label_") + chave);
        textoPreto(c.rotulo);
        c.rotulo->adjustSize();
        c.rotulo->move(p.esquerdo, p.topo + 25);
        // Qt keeps a child hidden when it is added to a parent already on screen, hence the
        // explicit show here and for the input.
        c.rotulo->show();
    }
    // Positions are shifted to clear the 25-pixel header: a question with TOPO 1 has its label at
    // 26 and its input at 39.
    const int topo = p.topo + 38;
    switch (tipo) {
    case 'T': {
        auto* memo = new ui::DBMemo(caixa);
        memo->setGeometry(p.esquerdo, topo, p.largura, p.altura);
        memo->bind(&fonte, p.coluna());
        c.entrada = memo;
        // With the defaults, TOPO 1 and ALTURA 180, the memo starts at 39 and the box grows to
        // 244.
        cresce(caixa, topo + p.altura + 25);
        break;
    }
    case 'C': {
        auto* caixaMarca = new ui::DBCheckBox(caixa);
        caixaMarca->setText(QString());
        caixaMarca->setGeometry(p.esquerdo, topo, p.largura, 20);
        caixaMarca->bind(&fonte, p.coluna());
        c.entrada = caixaMarca;
        cresce(caixa, topo + 25);
        break;
    }
    case 'L': {
        auto* lista = new ui::DBComboBox(caixa);
        QFont normal = lista->font();
        normal.setBold(false);
        lista->setFont(normal);
        // The blank first entry lets the user leave or return the answer to empty.
        lista->setItems(QStringList{QString()} + opcoes);
        lista->setGeometry(p.esquerdo, topo, 2 * p.largura, p.altura);
        lista->bind(&fonte, p.coluna());
        c.entrada = lista;
        cresce(caixa, topo + 25);
        break;
    }
    case 'R': {
        auto* grupo = new ui::DBRadioGroup(p.descricao, caixa);
        // The stored values are the odd numbers: three options save 1, 3 and 5. They follow the
        // option's position, so reordering or removing options changes what answers already saved
        // mean.
        QStringList valores;
        for (int k = 1; k <= opcoes.size(); ++k)
            valores << QString::number(2 * k - 1);
        grupo->setItems(opcoes, valores);
        const int topoGrupo = p.topo + 25;
        const int altura = 20 * int(opcoes.size());
        grupo->setGeometry(p.esquerdo > 0 ? p.esquerdo : 1, topoGrupo, p.largura, altura);
        grupo->bind(&fonte, p.coluna());
        c.entrada = grupo;
        if (caixa->height() < topoGrupo + altura)
            caixa->setFixedHeight(topoGrupo + altura + 12);
        break;
    }
    // Text, numbers, dates and times share this edit; their differences in type, format and mask
    // are set on the field by CriaCampoPergunta.
    default: {
        auto* edit = new ui::DBEdit(caixa);
        edit->setFrame(false);
        edit->setGeometry(p.esquerdo, topo, p.largura, 20);
        edit->bind(&fonte, p.coluna());
        c.entrada = edit;
        cresce(caixa, topo + 25);
        break;
    }
    }
    // The question's id in the object names lets a control be found again from its question.
    c.entrada->setObjectName(QStringLiteral("Compo_") + chave);
    textoPreto(c.entrada);
    c.entrada->show();
    return c;
}

// Name of the dynamic property that holds a section's unfolded height; GuardaAlturaSecao writes it
// and AlternaSecaoFicha reads it.
const char* const AlturaSecaoFicha = "AlturaExpandida";

// Adds the key, attendance and audit fields that ComandosFicha selects for every form. The
// inclusion fields are required and the alteration ones are not, since a new record has no
// alteration yet.
void CriaCamposBase(db::DataSet& tabela, const QString& origem)
{
    const struct {
        const char* nome;
        db::FieldType tipo;
        int tamanho;
        const char* rotulo;
        bool obrigatorio;
    } fixos[] = {
        {"INDICE", db::FieldType::Integer, 0, "Indice", false},
        {"CODIGOCPS", db::FieldType::Integer, 0, "Atendimento", true},
        {"USER1", db::FieldType::Integer, 0, "Resp. Inclusão", true},
        {"DATAUSER1", db::FieldType::DateTime, 0, "Data Inc.", true},
        {"IP1", db::FieldType::String, 16, "IP Inc.", true},
        {"VERSAO1", db::FieldType::String, 20, "Versão Inc.", true},
        {"USER2", db::FieldType::Integer, 0, "Resp. Alt.", false},
        {"DATAUSER2", db::FieldType::DateTime, 0, "Data Alt.", false},
        {"IP2", db::FieldType::String, 16, "IP Alt.", false},
        {"VERSAO2", db::FieldType::String, 20, "Versão Alt.", false},
    };
    for (const auto& f : fixos) {
        db::Field& campo = tabela.addField(QString::fromLatin1(f.nome), f.tipo, f.tamanho);
        campo.displayLabel = QString::fromUtf8(f.rotulo);
        campo.required = f.obrigatorio;
        if (!origem.isEmpty())
            campo.origin = origem + QLatin1Char('.') + QString::fromLatin1(f.nome);
    }
}

namespace {
namespace WS_UNIDADE {

// The insert writes its VALUES by hand in the order of FixosInsert, so a change to that list must
// be repeated there.
const QString FixosSelect =
    QStringLiteral("INDICE, CODIGOCPS, USER1, DATAUSER1, IP1, VERSAO1, USER2, DATAUSER2, IP2, VERSAO2");
const QString FixosInsert = QStringLiteral("INDICE, CODIGOCPS, USER1, DATAUSER1, IP1, VERSAO1");

// Each name gets a leading comma so the result can follow the fixed columns directly: A and B with
// prefix ":" give ", :A, :B". No columns gives an empty string and the SQL stays valid.
QString lista(const QStringList& colunas, const QString& prefixo)
{
    QString s;
    for (const QString& c : colunas)
        s += QStringLiteral(", ") + prefixo + c;
    return s;
}

}  // namespace WS_UNIDADE
}  // namespace

QStringList ComandosFicha::select() const
{
    using namespace WS_UNIDADE;
    return {QStringLiteral("SELECT ") + FixosSelect + lista(colunas, {}), QStringLiteral("FROM ") + tabela,
            QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS"), QStringLiteral("ORDER BY INDICE DESC")};
}

// Must return the same columns as select, since it rereads one row of that result.
QStringList ComandosFicha::refresh() const
{
    using namespace WS_UNIDADE;
    return {QStringLiteral("SELECT ") + FixosSelect + lista(colunas, {}), QStringLiteral("FROM ") + tabela,
            QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS"), QStringLiteral("AND INDICE = :INDICE")};
}

QStringList ComandosFicha::insert() const
{
    using namespace WS_UNIDADE;
    return {QStringLiteral("INSERT INTO ") + tabela, QStringLiteral("(") + FixosInsert + lista(colunas, {}) + QStringLiteral(")"),
            QStringLiteral("VALUES (:INDICE, :CODIGOCPS, :USER1, :DATAUSER1, :IP1, :VERSAO1") +
                lista(colunas, QStringLiteral(":")) + QStringLiteral(")"),
            QStringLiteral("RETURNING INDICE")};
}

QStringList ComandosFicha::update() const
{
    QString sets = QStringLiteral("USER2 = :USER2, DATAUSER1 = :DATAUSER1, DATAUSER2 = :DATAUSER2, IP2 = :IP2, VERSAO2 = :VERSAO2");
    for (const QString& c : colunas)
        sets += QStringLiteral(", ") + c + QStringLiteral(" = :") + c;
    return {QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET"), sets, QStringLiteral("WHERE INDICE = :OLD_INDICE")};
}

QStringList ComandosFicha::remove() const
{
    return {QStringLiteral("DELETE FROM ") + tabela, QStringLiteral("WHERE INDICE = :INDICE")};
}

// The statements are built from tabela and colunas at this moment, so both must be filled first; a
// column added later needs another call.
void ComandosFicha::aplica(db::DataSet& dataset) const
{
    dataset.sql().setLines(select());
    dataset.refreshSql().setLines(refresh());
    dataset.insertSql().setLines(insert());
    dataset.modifySql().setLines(update());
    dataset.deleteSql().setLines(remove());
}

// The box starts only as high as its header and gains height as CriaControlesPergunta adds
// questions to it.
CaixaSecaoFicha CriaCaixaSecao(QWidget* pai, int grupo, const QString& descricao, int numero)
{
    CaixaSecaoFicha s;
    auto* caixa = new QGroupBox(pai);
    caixa->setObjectName(QStringLiteral("Grupo") + QString::number(grupo));
    caixa->setTitle(QStringLiteral(" "));
    QFont fonte = caixa->font();
    fonte.setBold(true);
    fonte.setPointSize(10);
    caixa->setFont(fonte);
    WS_UNIDADE::textoPreto(caixa);
    caixa->setFixedHeight(25);
    // The three-character prefix is the section's state, " - " open and " + " folded; the folding
    // functions test it and replace it with mid(3).
    auto* cabecalho = new QLabel(QStringLiteral(" - ") + descricao, caixa);
    cabecalho->setObjectName(QStringLiteral("iPanel") + QString::number(numero));
    cabecalho->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cabecalho->setGeometry(0, 0, 1600, 25);
    // A label does not paint its Window colour by itself; without this the blue would not show.
    cabecalho->setAutoFillBackground(true);
    QPalette ceu = cabecalho->palette();
    ceu.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));   // sky blue
    cabecalho->setPalette(ceu);
    s.caixa = caixa;
    s.cabecalho = cabecalho;
    return s;
}

// Call it once all the questions are in and while the section is open: on a folded box it would
// record 25 and the section could not unfold. The raise puts the header back above controls
// created after it.
void GuardaAlturaSecao(const CaixaSecaoFicha& secao)
{
    secao.caixa->setProperty(AlturaSecaoFicha, secao.caixa->height());
    secao.cabecalho->setProperty(AlturaSecaoFicha, secao.caixa->height());
    secao.cabecalho->raise();
}

// Swaps the prefix whatever it was, so folding a folded section changes nothing.
void RecolheSecaoFicha(QWidget* cabecalho)
{
    auto* rotulo = qobject_cast<QLabel*>(cabecalho);
    if (!rotulo || !rotulo->parentWidget())
        return;
    rotulo->setText(QStringLiteral(" + ") + rotulo->text().mid(3));
    rotulo->parentWidget()->setFixedHeight(25);
}

void AlternaSecaoFicha(QWidget* cabecalho)
{
    auto* rotulo = qobject_cast<QLabel*>(cabecalho);
    if (!rotulo || !rotulo->parentWidget())
        return;
    if (rotulo->text().startsWith(QLatin1String(" - "))) {
        RecolheSecaoFicha(rotulo);
        return;
    }
    QWidget* caixa = rotulo->parentWidget();
    rotulo->setText(QStringLiteral(" - ") + rotulo->text().mid(3));
    // A section whose height was never recorded reads as 0 and stays at the header's 25.
    const int altura = caixa->property(AlturaSecaoFicha).toInt();
    caixa->setFixedHeight(altura > 0 ? altura : 25);
}

// Returns only the direct children of the group, highest GRUPO_ORDEM first: orders 1, 2, 3 come
// back as 3, 2, 1.
std::vector<SecaoFicha> SecoesDaFicha(db::Database& banco, db::Transaction* transacao, int grupo)
{
    db::Statement q(banco, transacao);
    q.setSql(QStringLiteral("SELECT ID_PRONT_GRUPO, GRUPO_DESCRICAO FROM PRONTUARIO_GRUPO\n"
                            "WHERE ID_PRONT_GRUPO_PAI = :GRUPO ORDER BY GRUPO_ORDEM DESC"));
    q.param(QStringLiteral("GRUPO")).setValue(grupo);
    q.execute();
    std::vector<SecaoFicha> secoes;
    while (q.next())
        secoes.push_back({q.value(0).toInt(), q.value(1).toString()});
    return secoes;
}

std::vector<PerguntaFicha> PerguntasDaSecao(db::Database& banco, db::Transaction* transacao, int secao)
{
    db::Statement q(banco, transacao);
    q.setSql(QStringLiteral("SELECT ID_PRONT_PERG, PRONT_PERG_TIPO, PRONT_PERG_DESCRICAO, ESQUERDO, TOPO, LARGURA,\n"
                            "ALTURA, OBRIGATORIO FROM PRONTUARIO_PERGUNTA\n"
                            "WHERE PRONT_PERG_GRUPO = :GRUPO ORDER BY PRONT_PERG_ORDEM"));
    q.param(QStringLiteral("GRUPO")).setValue(secao);
    q.execute();
    std::vector<PerguntaFicha> perguntas;
    while (q.next()) {
        // Only a null takes the default; a stored 0 is kept.
        const auto numeroOu = [&q](int coluna, int padrao) {
            return q.value(coluna).isNull() ? padrao : q.value(coluna).toInt();
        };
        PerguntaFicha p;
        p.id = q.value(0).toInt();
        // Trimmed because a fixed-width column pads with blanks, and the type test accepts exactly
        // one character.
        p.tipo = q.value(1).toString().trimmed();
        p.descricao = q.value(2).toString();
        p.esquerdo = numeroOu(3, 1);
        p.topo = numeroOu(4, 1);
        p.largura = numeroOu(5, 120);
        // LARGURA is read twice: the control needs a usable width when it is null, while the
        // column keeps 0 to mean that the field picks its own default.
        p.larguraColuna = numeroOu(5, 0);
        p.altura = numeroOu(6, 180);
        p.obrigatorio = q.value(7).toString().trimmed() == QLatin1String("S");
        perguntas.push_back(p);
    }
    return perguntas;
}

// Reuses the caller's dataset, whose SQL must have the ID_PRONT_PERG parameter, and leaves it
// closed. Other question types return early without touching it.
QStringList OpcoesDaPergunta(db::DataSet& respostas, const PerguntaFicha& pergunta)
{
    QStringList opcoes;
    if (pergunta.tipo != QLatin1String("R") && pergunta.tipo != QLatin1String("L"))
        return opcoes;
    respostas.close();
    respostas.param(QStringLiteral("ID_PRONT_PERG")).setValue(pergunta.id);
    respostas.open();
    for (respostas.first(); !respostas.eof(); respostas.next())
        opcoes << respostas.field(QStringLiteral("PRONT_RESPOSTA")).asString().trimmed();
    respostas.close();
    return opcoes;
}

// Can be called repeatedly: the widget and its layout are created only when absent. The scroll
// area takes ownership of the widget.
QWidget* ConteudoDaFicha(QScrollArea* area)
{
    QWidget* w = area->widget();
    if (!w) {
        w = new QWidget;
        area->setWidget(w);
        area->setWidgetResizable(true);
    }
    if (!w->layout()) {
        auto* coluna = new QVBoxLayout(w);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(0);
        // The stretch takes the spare height and keeps the sections packed at the top, so sections
        // must be inserted before it.
        coluna->addStretch(1);
    }
    return w;
}
