// The registry's widgets, with the names the record's other files use. The layout
// is plain grids: what matters is which box edits which column and where it sits.
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/xBancoImagensQuadro.h"
#include "core/xFormasPagamento.h"
#include "data/xDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ScrollBody.h"
#include "registry/Pacientes.h"

namespace {
namespace WS_UNIDADE {

// Sets the object name and hands the same pointer back, so a widget can be created, named and
// stored in one expression. The template keeps the concrete type, so a DBEdit comes back as a
// DBEdit and needs no cast. The name is read as Latin-1.
template <class W>
W* nomeia(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Makes the button a child of pai, which then owns it, but puts it in no layout: the caller still
// has to place it.
QPushButton* botaoNomeado(QWidget* pai, const char* nome, const QString& legenda)
{
    return nomeia(new QPushButton(legenda, pai), nome);
}

// A group with a grid of label / box pairs, filled row by row.
struct Grade {
    // Owned by the widget passed as pai, not by this struct. A Grade is a local helper that may go
    // out of scope while its group lives on.
    QGroupBox* grupo;
    // Installed as the layout of grupo. It must stay declared after grupo, because members are
    // initialised in declaration order and the constructor builds it from that pointer.
    QGridLayout* grade;
    // The next free place. coluna counts label and box pairs, not grid columns: each pair takes
    // two grid columns.
    int linha = 0, coluna = 0;
    int colunas = 3;

    // Creates the empty group under pai. The group is put in no layout here, so the calling
    // section adds grupo to its own column once the rows are filled.
    Grade(QWidget* pai, const char* nome, const QString& titulo, int colunasPorLinha)
        : grupo(nomeia(new QGroupBox(titulo, pai), nome)), grade(new QGridLayout(grupo)), colunas(colunasPorLinha)
    {
        grade->setContentsMargins(4, 4, 4, 4);
        grade->setHorizontalSpacing(6);
        grade->setVerticalSpacing(2);
    }
    // Puts the label and its box in the next free pair of cells, then moves on. With three pairs a
    // row, the fifth call lands on row 1, coluna 1, which is grid columns 2 and 3. The box may
    // also be a plain holder widget with several controls inside. The label comes back both as the
    // result and, if asked for, through nomeRotulo.
    QLabel* poe(const QString& rotulo, QWidget* caixa, QLabel** nomeRotulo = nullptr)
    {
        auto* l = new QLabel(rotulo, grupo);
        grade->addWidget(l, linha, coluna * 2);
        grade->addWidget(caixa, linha, coluna * 2 + 1);
        // The buddy is the widget in the cell. When that is a holder, the caller has to name
        // another buddy itself, as the plan row in criaDadosGerais does.
        l->setBuddy(caixa);
        if (nomeRotulo)
            *nomeRotulo = l;
        // Wraps after the last pair of a row, so linha and coluna point at a free place when the
        // call returns.
        if (++coluna == colunas) {
            coluna = 0;
            ++linha;
        }
        return l;
    }
    // Closes a row that is partly filled, so the caller can use linha directly for cells of its
    // own. At the start of a row it does nothing, which avoids leaving an empty row behind.
    void quebra()
    {
        if (coluna != 0) {
            coluna = 0;
            ++linha;
        }
    }
};

// The civil state and the race/colour keep one character of the item picked; the box
// shows the item of the stored character (some stored characters name items of older
// lists, shown all the same).
class CaixaPrimeiroCaractere : public ui::DBComboBox {
public:
    // texto turns the stored character into the full item text. It is also called for codes
    // outside the list, and an empty result shows an empty box.
    CaixaPrimeiroCaractere(db::DataSource* fonte, const QString& coluna, QWidget* pai,
                           std::function<QString(const QString&)> texto)
        : ui::DBComboBox(fonte, coluna, pai), texto_(std::move(texto))
    {
    }

protected:
    // Shows the text for the stored character, or nothing when there is no field. A stored "P" in
    // the colour column reads PARDO even if the list has no such item.
    void showField(db::Field* field) override
    {
        const QString t = field ? texto_(field->asString()) : QString();
        // findText gives -1 for a text that is not in the list, which clears the selection.
        // Selecting an index also changes the text of an editable box, so setEditText has to come
        // after it or older codes would show blank.
        setCurrentIndex(findText(t));
        setEditText(t);
    }
    // Stores the first character of the text: "3 - Viuvo(a)" becomes "3" and "PARDO" becomes "P".
    // This works because each item text begins with its own code, a rule any new item must keep.
    // An empty box writes a null string.
    void writeField(db::Field& field) override
    {
        const QString t = currentText();
        field.setValue(t.isEmpty() ? QString() : t.left(1));
    }

private:
    // Supplied by the creator of the box: TextoEstadoCivil for CIVIL and TextoRacaCor for COR.
    std::function<QString(const QString&)> texto_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Gives the list text of a marital status code, or an empty string for anything but a single digit
// from 1 to 5. Spaces around the code are ignored, so " 3 " gives "3 - Viuvo(a)".
QString TextoEstadoCivil(const QString& codigo)
{
    static const QStringList itens{QStringLiteral("1 - Solteiro(a)"), QStringLiteral("2 - Casado(a)"),
                                   QStringLiteral("3 - Viuvo(a)"), QStringLiteral("4 - Separação Judicial"),
                                   QStringLiteral("5 - Outros")};
    const int n = codigo.trimmed().toInt();
    // toInt gives 0 for text that is no number, which the range test rejects. The size test
    // rejects forms such as "03" that would otherwise pass as 3. The index is n - 1 because the
    // codes start at 1 and the list at 0.
    return codigo.trimmed().size() == 1 && n >= 1 && n <= 5 ? itens.at(n - 1) : QString();
}

// Looks up the text of a colour code, in letters or in digits. The match is exact, with no
// trimming and no change of case, and an unknown code gives an empty string.
QString TextoRacaCor(const QString& codigo)
{
    // Each text starts with its own key, so CaixaPrimeiroCaractere writes back the character it
    // read: "3" shows "3-PARDA" and is stored as "3" again. Letters and digits stay apart for the
    // same reason: "P" and "3" are distinct stored values.
    static const QHash<QString, QString> textos{
        {QStringLiteral("P"), QStringLiteral("PARDO")},     {QStringLiteral("B"), QStringLiteral("BRANCO")},
        {QStringLiteral("N"), QStringLiteral("NEGRO")},     {QStringLiteral("A"), QStringLiteral("AMARELA")},
        {QStringLiteral("I"), QStringLiteral("INDIGINA")},  {QStringLiteral("S"), QStringLiteral("SEM INFORMACAO")},
        {QStringLiteral("1"), QStringLiteral("1-BRANCA")},  {QStringLiteral("2"), QStringLiteral("2-PRETA")},
        {QStringLiteral("3"), QStringLiteral("3-PARDA")},   {QStringLiteral("4"), QStringLiteral("4-AMARELA")},
        {QStringLiteral("5"), QStringLiteral("5-INDIGENA")}, {QStringLiteral("9"), QStringLiteral("9-SEM INFORMAÇÃO")}};
    return textos.value(codigo);
}

// Builds the window from top to bottom: the header panel, the four pages and the command bar. The
// page functions fill the member pointers and the shared lists caixas_, BuscasCodigo and
// BuscasNome as they go, so the order of the calls matters.
void TCad_Pacientes::criaTela()
{
    namespace d = WS_UNIDADE;
    setObjectName(QStringLiteral("Cad_Pacientes"));
    setWindowTitle(QStringLiteral("Cadastro de Pacientes"));
    setToolTip(QStringLiteral("como cadastrar paciente"));

    // The pages need more height than a small screen's area gives: they scroll inside the
    // main window's area.
    auto* raiz = new QVBoxLayout(ui::scrollBody(this));
    raiz->setContentsMargins(0, 0, 0, 0);

    PanelTopo = d::nomeia(new QFrame(this), "PanelTopo");
    auto* topo = new QHBoxLayout(PanelTopo);
    topo->addWidget(new QLabel(QStringLiteral("Codigo"), PanelTopo));
    // Created directly and not through caixaTexto, so the code box stays out of caixas_.
    w_CodigoPac = d::nomeia(new ui::DBEdit(DataSource, QStringLiteral("CODIGOPAC"), PanelTopo), "w_CodigoPac");
    w_CodigoPac->setDataReadOnly(true);
    w_CodigoPac->setProperty("tag", 30);
    topo->addWidget(w_CodigoPac);
    w_Paciente = d::nomeia(new ui::DBCheckBox(QStringLiteral("Paciente Ativo ?"), DataSource, QStringLiteral("ATIVO"),
                                              PanelTopo),
                           "w_Paciente");
    topo->addWidget(w_Paciente);
    topo->addStretch();
    Estado = d::nomeia(new QLabel(QStringLiteral("Navegando..."), PanelTopo), "Estado");
    topo->addWidget(Estado);
    // A hidden label that starts with the text "0". It is a child of the panel but has no place in
    // the layout.
    w_Voltar = d::nomeia(new QLabel(QStringLiteral("0"), PanelTopo), "w_Voltar");
    w_Voltar->hide();
    raiz->addWidget(PanelTopo);

    PageControl1 = d::nomeia(new QTabWidget(this), "PageControl1");
    PageControl1->setTabPosition(QTabWidget::South);
    // The pages are built before the tabs are added, the data page first. That page creates Foto
    // and Fotografar, so both exist by the time criaPaginaDocumentos calls criaFoto.
    Tela1 = criaPaginaDados();
    Tela2 = criaPaginaServicos();
    Imagens = criaPaginaDocumentos();
    TabSheet7 = criaPaginaAlertas();
    // The pages are created without a parent, and addTab gives them to PageControl1. The order of
    // these calls fixes the tab indexes: data 0, services 1, documents 2, alerts 3.
    PageControl1->addTab(Tela1, QStringLiteral("Dados - F7"));
    PageControl1->addTab(Tela2, QStringLiteral("Serviços - F8"));
    PageControl1->addTab(Imagens, QStringLiteral("Documentos - F9"));
    PageControl1->addTab(TabSheet7, QStringLiteral("Alertas"));
    raiz->addWidget(PageControl1, 1);
    // Each page asks for its own room only: the commands below them stay in sight.
    ui::sizeToCurrentPage(PageControl1);
    // Built last because criaBarraAcoes sets the tips of the search buttons that the page headers
    // have already put in BuscasCodigo and BuscasNome, and its menu places the bar relative to
    // PanelTopo.
    raiz->addWidget(criaBarraAcoes());
}

// Creates an edit box tied to one column of DataSource and records it in caixas_, the shared list
// of the record's input boxes. The caller still has to store the pointer and place the box.
// Calling it twice with one column is allowed and gives two boxes over the same data, as with
// VALIDADE.
ui::DBEdit* TCad_Pacientes::caixaTexto(QWidget* pai, const char* nome, const char* coluna)
{
    auto* e = WS_UNIDADE::nomeia(new ui::DBEdit(DataSource, QString::fromLatin1(coluna), pai), nome);
    caixas_ << e;
    return e;
}

// The same for a box with a fixed list. Passing an empty list leaves the choices empty, and the
// callers that do so also turn off the pick-only mode.
ui::DBComboBox* TCad_Pacientes::caixaLista(QWidget* pai, const char* nome, const char* coluna, const QStringList& itens)
{
    auto* c = WS_UNIDADE::nomeia(new ui::DBComboBox(DataSource, QString::fromLatin1(coluna), pai), nome);
    c->setItems(itens);
    caixas_ << c;
    return c;
}

// The same for a box that looks its value up in another table. The column is tied here, but the
// choices are not: the caller gives them with setList.
ui::DBLookupComboBox* TCad_Pacientes::caixaPesquisa(QWidget* pai, const char* nome, const char* coluna)
{
    auto* c = WS_UNIDADE::nomeia(new ui::DBLookupComboBox(pai), nome);
    c->bind(DataSource, QString::fromLatin1(coluna));
    caixas_ << c;
    return c;
}

// Unlike the three functions above, this one does not add its box to caixas_, so code that walks
// that list does not reach the check boxes.
ui::DBCheckBox* TCad_Pacientes::caixaMarca(QWidget* pai, const char* nome, const QString& legenda, const char* coluna)
{
    return WS_UNIDADE::nomeia(new ui::DBCheckBox(legenda, DataSource, QString::fromLatin1(coluna), pai), nome);
}

// Builds the data page as a scroll area with two columns: the field groups on the left, the
// picture and notes on the right. Each section function creates its group under miolo and appends
// it to the layout it is given.
QWidget* TCad_Pacientes::criaPaginaDados()
{
    namespace d = WS_UNIDADE;
    auto* pagina = d::nomeia(new QWidget, "Tela1");
    auto* rolagem = new QScrollArea(pagina);
    rolagem->setWidgetResizable(true);
    auto* miolo = new QWidget;
    auto* colunas = new QHBoxLayout(miolo);
    auto* esquerda = new QVBoxLayout;
    auto* direita = new QVBoxLayout;
    // The left column gets three parts of the spare width for each one the right column gets.
    colunas->addLayout(esquerda, 3);
    colunas->addLayout(direita, 1);
    // The scroll area takes ownership of miolo. Qt wants the layout to be on the widget before
    // this call, so the sections may be added afterwards but the layout itself may not.
    rolagem->setWidget(miolo);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rolagem);

    // The order of these calls is the order of the groups on the screen. criaDadosMilitares must
    // stay the last of the left column, as it ends with the stretch that pushes the groups up.
    criaDadosGerais(miolo, *esquerda);
    criaDocumentacao(miolo, *esquerda);
    criaCorrespondencia(miolo, *esquerda);
    criaOutrasInformacoes(miolo, *esquerda);
    criaDadosMilitares(miolo, *esquerda);
    criaFotoEObservacoes(miolo, *direita);

    // Upper case where the columns keep names.
    for (ui::DBEdit* e : {w_Nome, w_Segurado, w_RGOrgao, w_PAI, w_MAE, w_Conjuge, w_NATURALIDADE, w_ENDERECO, w_Numero,
                          w_Complemento, w_NIPTITULAR})
        e->setProperty("maiusculas", true);
    // A loop of its own because a braced list needs a single element type and these two are combo
    // boxes. Like the loop above, it needs the pointers already set by the section functions.
    for (ui::DBComboBox* c : {w_Bairro, w_Cidade})
        c->setProperty("maiusculas", true);
    w_mail->setProperty("minusculas", true);
    return pagina;
}

// " Dados Gerais ": the name, the holder, the plan, the social name, birth, sex and nationality.
void TCad_Pacientes::criaDadosGerais(QWidget* miolo, QVBoxLayout& esquerda)
{
    namespace d = WS_UNIDADE;
    // Two pairs a row here, against three in the other groups: the eight pairs fill four rows.
    d::Grade g1(miolo, "Grupo1", QStringLiteral(" Dados Gerais "), 2);
    Grupo1 = g1.grupo;
    w_Nome = caixaTexto(Grupo1, "w_Nome", "A_NOME");
    g1.poe(QStringLiteral("Nome"), w_Nome, &LabelNome);
    w_Segurado = caixaTexto(Grupo1, "w_Segurado", "SEGURADO");
    g1.poe(QStringLiteral("Titular"), w_Segurado, &LabelTitular);
    w_Matricula = caixaTexto(Grupo1, "w_Matricula", "MATRICULA");
    g1.poe(QStringLiteral("Matricula/CNS"), w_Matricula, &LabelMatricula);
    // Holds the three plan boxes together, since poe takes one widget for each label.
    auto* convenio = new QWidget(Grupo1);
    auto* lc = new QHBoxLayout(convenio);
    lc->setContentsMargins(0, 0, 0, 0);
    // This box and w_Convenio are both tied to CONVENIO: one takes the code typed, the other shows
    // the same value as a choice from the list.
    DBEdit8 = caixaTexto(convenio, "DBEdit8", "CONVENIO");
    DBEdit8->setMaximumWidth(70);
    w_Convenio = caixaPesquisa(convenio, "w_Convenio", "CONVENIO");
    // Without the shared data or its plan table the box stays tied to its column but gets no list.
    if (Dados && Dados->xConvenio)
        w_Convenio->setList(Dados->xConvenio, QStringLiteral("CONVENIO"), QStringLiteral("A_NOME"));
    w_Plano = caixaPesquisa(convenio, "w_Plano", "CONVPLANO");
    w_Plano->setList(xConvPlano, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    lc->addWidget(DBEdit8);
    lc->addWidget(w_Convenio, 2);
    lc->addWidget(w_Plano, 1);
    g1.poe(QStringLiteral("Convênio Atual"), convenio, &LabelConvenio);
    // The label names the plan's code box, where the plan is typed: the row's holder
    // takes no focus, and the box (not the label's sibling) is named for the reader.
    LabelConvenio->setBuddy(DBEdit8);
    DBEdit8->setAccessibleName(LabelConvenio->text());
    w_Apelido = caixaTexto(Grupo1, "w_Apelido", "APELIDO");
    g1.poe(QStringLiteral("Nome Social"), w_Apelido, &LabelApelido);
    w_NASC = caixaTexto(Grupo1, "w_NASC", "NASC");
    // Two digits, two digits and four digits parted by slashes, as in 05/03/1980. The issue date
    // in criaDocumentacao uses the same mask.
    w_NASC->setEditMask(QStringLiteral("!99/99/9999;1;_"));
    g1.poe(QStringLiteral("Nasc."), w_NASC, &LabelNasc);
    w_Sexo = caixaLista(Grupo1, "w_Sexo", "SEXO", {QStringLiteral("M"), QStringLiteral("F")});
    w_Sexo->setToolTip(QStringLiteral("Sexo no Nascimento"));
    g1.poe(QStringLiteral("Sexo"), w_Sexo, &LabelSexo);
    w_Nascionalidade = caixaPesquisa(Grupo1, "w_Nascionalidade", "NACIONALIDADE");
    w_Nascionalidade->setList(xNacionalidade, QStringLiteral("INDICE"), QStringLiteral("NOME"));
    g1.poe(QStringLiteral("Nacionalidade"), w_Nascionalidade, &LabelNacionalidade);
    esquerda.addWidget(Grupo1);
}

// "     Documentação ": the documents, the parents and spouse, birthplace and work, marital
// status, colour, schooling and the prenatal and live-birth numbers.
void TCad_Pacientes::criaDocumentacao(QWidget* miolo, QVBoxLayout& esquerda)
{
    namespace d = WS_UNIDADE;
    d::Grade g2(miolo, "Grupo2", QStringLiteral("     Documentação "), 3);
    Grupo2 = g2.grupo;
    w_IDENTIDADE = caixaTexto(Grupo2, "w_IDENTIDADE", "IDENTIDADE");
    g2.poe(QStringLiteral("Doc Identidade"), w_IDENTIDADE, &LabelIdentidade);
    w_RGOrgao = caixaTexto(Grupo2, "w_RGOrgao", "RGORGAO");
    g2.poe(QStringLiteral("Orgão Emissor"), w_RGOrgao, &LabelRGOrgao);
    DBComboBox25 = caixaLista(Grupo2, "DBComboBox25", "RGUF", {});
    // The list is created empty, so the box has to accept typed values that are not in it.
    DBComboBox25->setPickListOnly(false);
    g2.poe(QStringLiteral("UF"), DBComboBox25, &LabelRGUF);
    DBEdit47 = caixaTexto(Grupo2, "DBEdit47", "DATAEXPEDICAO");
    DBEdit47->setEditMask(QStringLiteral("!99/99/9999;1;_"));
    // The optional third argument is left out for labels that need no member: poe still creates
    // the label and the group owns it.
    g2.poe(QStringLiteral("Dt. Exp."), DBEdit47);
    w_CPF = caixaTexto(Grupo2, "w_CPF", "A_CPF");
    g2.poe(QStringLiteral("C.P.F."), w_CPF);
    w_Certidao = caixaTexto(Grupo2, "w_Certidao", "CERTIDAONASC");
    g2.poe(QStringLiteral("Certidão de Nascimento"), w_Certidao);
    w_PAI = caixaTexto(Grupo2, "w_PAI", "PAI");
    g2.poe(QStringLiteral("Nome do Pai"), w_PAI);
    w_MAE = caixaTexto(Grupo2, "w_MAE", "MAE");
    g2.poe(QStringLiteral("Mãe"), w_MAE);
    w_Conjuge = caixaTexto(Grupo2, "w_Conjuge", "CONJUGE");
    g2.poe(QStringLiteral("Cônjuge"), w_Conjuge);
    w_NATURALIDADE = caixaTexto(Grupo2, "w_NATURALIDADE", "NATURALIDADE");
    g2.poe(QStringLiteral("Naturalidade"), w_NATURALIDADE);
    w_TRABALHO = caixaTexto(Grupo2, "w_TRABALHO", "TRABALHO");
    g2.poe(QStringLiteral("Profissão"), w_TRABALHO);
    w_Trabalho1 = caixaTexto(Grupo2, "w_Trabalho1", "TRABALHO1");
    g2.poe(QStringLiteral("Empresa"), w_Trabalho1);
    // caixaLista would create a plain DBComboBox, which does not convert between text and
    // character. The box is therefore made by hand and needs its own line to join caixas_.
    w_EstadoCivil = d::nomeia(new d::CaixaPrimeiroCaractere(DataSource, QStringLiteral("CIVIL"), Grupo2, TextoEstadoCivil),
                              "w_EstadoCivil");
    // The items come from the same function that turns the stored code into text, so findText
    // finds the item for each code from 1 to 5.
    w_EstadoCivil->setItems({TextoEstadoCivil("1"), TextoEstadoCivil("2"), TextoEstadoCivil("3"), TextoEstadoCivil("4"),
                             TextoEstadoCivil("5")});
    caixas_ << w_EstadoCivil;
    g2.poe(QStringLiteral("Estado Civil"), w_EstadoCivil);
    auto* cor = new QWidget(Grupo2);
    auto* lcor = new QHBoxLayout(cor);
    lcor->setContentsMargins(0, 0, 0, 0);
    // Made by hand for the same reason as w_EstadoCivil. Its text comes from TextoRacaCor and does
    // not depend on the items in the list.
    w_Cor = d::nomeia(new d::CaixaPrimeiroCaractere(DataSource, QStringLiteral("COR"), cor, TextoRacaCor), "w_Cor");
    caixas_ << w_Cor;
    w_Cor->setToolTip(QStringLiteral("Preenchimento não Obrigatório"));
    BotaoEtnia = d::botaoNomeado(cor, "BotaoEtnia", QStringLiteral("Etnia"));
    lcor->addWidget(w_Cor, 1);
    lcor->addWidget(BotaoEtnia);
    g2.poe(QStringLiteral("Raça/Cor"), cor);
    w_Escolaridade = caixaLista(Grupo2, "w_Escolaridade", "ESCOLARIDADE",
                           {QStringLiteral("Analfabeto"), QStringLiteral("1º Grau Incompleto"),
                            QStringLiteral("1º Grau Completo"), QStringLiteral("2º Grau Incompleto"),
                            QStringLiteral("2º Grau Completo"), QStringLiteral("3º Grau Incompleto"),
                            QStringLiteral("3º Grau Completo")});
    g2.poe(QStringLiteral("Escolaridade"), w_Escolaridade);
    DBEdit6 = caixaTexto(Grupo2, "DBEdit6", "SISPRENATAL");
    DBEdit6->setToolTip(QStringLiteral("Cartão Nacional SUS"));
    g2.poe(QStringLiteral("SISPrenatal"), DBEdit6);
    DBEdit3 = caixaTexto(Grupo2, "DBEdit3", "DNV");
    g2.poe(QStringLiteral("Declaração de nasc. Vivos "), DBEdit3);
    // Seventeen pairs at three a row fill rows 0 to 4 and two places of row 5. Closing that row
    // leaves linha at 6 for the check boxes; without it they would land on cells already taken.
    g2.quebra();
    DBCheckBox1 = caixaMarca(Grupo2, "DBCheckBox1", QStringLiteral("Vacina?"), "VACINA");
    DBCheckBox2 = caixaMarca(Grupo2, "DBCheckBox2", QStringLiteral("Freq. Escolar?"), "FQESCOLAR");
    // The check boxes carry their own captions, so they skip poe and sit in grid columns 1 and 3,
    // under the boxes of the first and second pairs.
    g2.grade->addWidget(DBCheckBox1, g2.linha, 1);
    g2.grade->addWidget(DBCheckBox2, g2.linha, 3);
    esquerda.addWidget(Grupo2);
}

// "     Endereçamento para Correspondência ": the address, the phones and the mail, with
// the postal-code lookups.
void TCad_Pacientes::criaCorrespondencia(QWidget* miolo, QVBoxLayout& esquerda)
{
    namespace d = WS_UNIDADE;
    d::Grade g3(miolo, "Grupo3", QStringLiteral("     Endereçamento para Correspondência "), 3);
    Grupo3 = g3.grupo;
    w_CEP = caixaTexto(Grupo3, "w_CEP", "CEP");
    g3.poe(QStringLiteral("C.E.P."), w_CEP);
    w_UF = caixaLista(Grupo3, "w_UF", "UF", {});
    // The state, the city and the district start with empty lists, so each of them must accept
    // typed text.
    w_UF->setPickListOnly(false);
    g3.poe(QStringLiteral("UF"), w_UF);
    w_Cidade = caixaLista(Grupo3, "w_Cidade", "CIDADE", {});
    w_Cidade->setPickListOnly(false);
    g3.poe(QStringLiteral("Cidade"), w_Cidade);
    w_ENDERECO = caixaTexto(Grupo3, "w_ENDERECO", "ENDERECO");
    g3.poe(QStringLiteral("Endereço"), w_ENDERECO);
    w_Numero = caixaTexto(Grupo3, "w_Numero", "NUMERO");
    w_Numero->setMaxLength(15);
    g3.poe(QStringLiteral("Número"), w_Numero);
    w_Complemento = caixaTexto(Grupo3, "w_Complemento", "COMPLEMENTO");
    w_Complemento->setMaxLength(15);
    g3.poe(QStringLiteral("Complemento"), w_Complemento);
    w_Bairro = caixaLista(Grupo3, "w_Bairro", "BAIRRO", {});
    w_Bairro->setPickListOnly(false);
    g3.poe(QStringLiteral("Bairro"), w_Bairro);
    w_TELEFONE = caixaTexto(Grupo3, "w_TELEFONE", "TELEFONE");
    g3.poe(QStringLiteral("Telefone"), w_TELEFONE);
    w_CELULAR = caixaTexto(Grupo3, "w_CELULAR", "CELULAR");
    g3.poe(QStringLiteral("Celular/Whatsapp"), w_CELULAR);
    // The column behind this box is TELEFONE3, whatever the member's name suggests.
    w_TelefoneTrab = caixaTexto(Grupo3, "w_TelefoneTrab", "TELEFONE3");
    g3.poe(QStringLiteral("Outro Telefone"), w_TelefoneTrab);
    auto* mail = new QWidget(Grupo3);
    auto* lm = new QHBoxLayout(mail);
    lm->setContentsMargins(0, 0, 0, 0);
    w_mail = caixaTexto(mail, "w_mail", "EMAIL");
    BotaoEmail = d::botaoNomeado(mail, "BotaoEmail", QStringLiteral("Enviar e-mail"));
    lm->addWidget(w_mail, 1);
    lm->addWidget(BotaoEmail);
    g3.poe(QStringLiteral("E-mail"), mail);
    // Eleven pairs leave row 3 with two places used, so this moves to row 4 and the buttons get a
    // row of their own.
    g3.quebra();
    auto* botoesCEP = new QHBoxLayout;
    BotaoCEPLocal = d::botaoNomeado(Grupo3, "BotaoCEPLocal", QStringLiteral("Pesquisar CEP na Base Local"));
    BotaoCEPInternet = d::botaoNomeado(Grupo3, "BotaoCEPInternet", QStringLiteral("Pesquisar CEP na Internet"));
    BotaoCEPCadastro = d::botaoNomeado(Grupo3, "BotaoCEPCadastro", QStringLiteral("+"));
    BotaoCopiaEndereco = d::botaoNomeado(Grupo3, "BotaoCopiaEndereco", QStringLiteral("Cópia o Endereço Anterior"));
    for (QPushButton* b : {BotaoCEPLocal, BotaoCEPInternet, BotaoCEPCadastro, BotaoCopiaEndereco})
        botoesCEP->addWidget(b);
    botoesCEP->addStretch();
    // The span of 6 is three pairs of two grid columns. It has to change along with the number of
    // pairs given to g3.
    g3.grade->addLayout(botoesCEP, g3.linha, 0, 1, 6);
    esquerda.addWidget(Grupo3);
}

// "     Outras Informações ": blood, the record numbers, the welfare and plan details, the
// family-aid and area numbers, the card and the professional.
void TCad_Pacientes::criaOutrasInformacoes(QWidget* miolo, QVBoxLayout& esquerda)
{
    namespace d = WS_UNIDADE;
    d::Grade go(miolo, "GrupoOutros", QStringLiteral("     Outras Informações "), 3);
    GrupoOutros = go.grupo;
    // A DBText only displays its column, so it is not recorded in caixas_. DATA1 is shown a second
    // time beside the notes.
    w_Data1 = d::nomeia(new ui::DBText(DataSource, QStringLiteral("DATA1"), GrupoOutros), "w_Data1");
    go.poe(QStringLiteral("Incluido as:"), w_Data1);
    w_FatorSangue = caixaTexto(GrupoOutros, "w_FatorSangue", "FATORRH");
    go.poe(QStringLiteral("Fator RH"), w_FatorSangue);
    w_GrupoSangue = caixaTexto(GrupoOutros, "w_GrupoSangue", "SANGUE");
    go.poe(QStringLiteral("Grupo Sanguineo"), w_GrupoSangue);
    // Builds an edit box with a "..." button beside it inside one holder, which poe can place as a
    // single widget. The box and the button go back through the two references, and the box joins
    // caixas_ through caixaTexto.
    const auto comBusca = [&](const char* nome, const char* coluna, const char* nomeBotao, ui::DBEdit*& caixa,
                              QPushButton*& busca) {
        auto* w = new QWidget(GrupoOutros);
        auto* lw = new QHBoxLayout(w);
        lw->setContentsMargins(0, 0, 0, 0);
        caixa = caixaTexto(w, nome, coluna);
        busca = d::botaoNomeado(w, nomeBotao, QStringLiteral("..."));
        lw->addWidget(caixa, 1);
        lw->addWidget(busca);
        return w;
    };
    go.poe(QStringLiteral("Ficha Amb."), comBusca("w_GAVETA", "GAVETA", "BuscaGaveta", w_GAVETA, BuscaGaveta));
    // Mind the numbers: the box w_GAVETA2 edits the column GAVETA1, while w_GAVETA edits GAVETA.
    go.poe(QStringLiteral("Prontuário Intern."),
           comBusca("w_GAVETA2", "GAVETA1", "BuscaGaveta2", w_GAVETA2, BuscaGaveta2));
    // The tips must come after the comBusca calls, which are what create these two buttons.
    BuscaGaveta->setToolTip(QStringLiteral("Buscar pela Ficha AMB"));
    BuscaGaveta2->setToolTip(QStringLiteral("Buscar pela Ficha Intern."));
    w_CONSULTA = caixaTexto(GrupoOutros, "w_CONSULTA", "CONSULTA");
    go.poe(QStringLiteral("Ult. Consulta"), w_CONSULTA);
    DBComboBox1 = caixaLista(GrupoOutros, "DBComboBox1", "PREVIDENCIA",
                        {QStringLiteral("1 - Autonomo"), QStringLiteral("2 - Desempregado"), QStringLiteral("3 - Aposentado"),
                         QStringLiteral("4 - Não Segurado"), QStringLiteral("5 - Empregado"),
                         QStringLiteral("6 - Empregador")});
    go.poe(QStringLiteral("Vínculo Previdência"), DBComboBox1);
    DBEdit1 = caixaTexto(GrupoOutros, "DBEdit1", "PLANO");
    go.poe(QStringLiteral("Plano"), DBEdit1, &LabelPlano);
    // VALIDADE is also tied to w_Validade2 in the military group, where it is read-only. This is
    // the box that edits it.
    DBEdit9 = caixaTexto(GrupoOutros, "DBEdit9", "VALIDADE");
    DBEdit9->setToolTip(QStringLiteral("Validade da Carteira do Convênio"));
    go.poe(QStringLiteral("Validade"), DBEdit9, &LabelValidade);
    DBEdit10 = caixaTexto(GrupoOutros, "DBEdit10", "PRODUTO");
    go.poe(QStringLiteral("Produto"), DBEdit10, &LabelProduto);
    w_bolsafamilia = caixaLista(GrupoOutros, "w_bolsafamilia", "BOLSAFAMILIA", {QStringLiteral("S"), QStringLiteral("N")});
    go.poe(QStringLiteral("Bolsa Família"), w_bolsafamilia, &LabelBolsa);
    w_Area = caixaTexto(GrupoOutros, "w_Area", "AREA");
    go.poe(QStringLiteral("Área"), w_Area, &LabelArea);
    w_MicroArea = caixaTexto(GrupoOutros, "w_MicroArea", "MICROAREA");
    go.poe(QStringLiteral("Micro-Área"), w_MicroArea, &LabelMicroArea);
    DBEdit7 = nullptr;
    go.poe(QStringLiteral("Prontuário"), comBusca("DBEdit7", "PRONTUARIO", "BuscaProntuario", DBEdit7, BuscaProntuario),
           &LabelProntuario);
    DBEdit7->setToolTip(QStringLiteral("Número do Prontuário Antigo"));
    BuscaProntuario->setToolTip(QStringLiteral("Busca pelo campo prontuário - F6"));
    DBEdit50 = caixaTexto(GrupoOutros, "DBEdit50", "CARTAO");
    DBEdit50->setToolTip(QStringLiteral("Cartão Nacional de Saúde"));
    go.poe(QStringLiteral("CNS"), DBEdit50, &LabelCartao);
    // Has to follow poe, which is what sets LabelCartao.
    DBEdit50->setAccessibleName(LabelCartao->text());
    // PARENTE has a second box, w_Parentesco in the military group, with the same list. A change
    // to the list or to the columns has to be made in both places.
    DBLookupComboBox1 = caixaPesquisa(GrupoOutros, "DBLookupComboBox1", "PARENTE");
    DBLookupComboBox1->setList(xParentesco, QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    go.poe(QStringLiteral("Parentesco"), DBLookupComboBox1);
    w_MedResp = caixaTexto(GrupoOutros, "w_MedResp", "A_MEDICOS");
    go.poe(QStringLiteral("Profissional"), w_MedResp);
    w_EmissaoCartao =
        d::nomeia(new ui::DBText(DataSource, QStringLiteral("DATA_EMISSAO_CARTAO"), GrupoOutros), "w_EmissaoCartao");
    go.poe(QStringLiteral("Emissão Cartão"), w_EmissaoCartao, &LabelEmissaoCartao);
    esquerda.addWidget(GrupoOutros);
}

// The military plan's "     Outras Informações": its validity, the holder's service data
// and ranks.
void TCad_Pacientes::criaDadosMilitares(QWidget* miolo, QVBoxLayout& esquerda)
{
    namespace d = WS_UNIDADE;
    d::Grade gm(miolo, "GrupoMilitar", QStringLiteral("     Outras Informações"), 3);
    GrupoMilitar = gm.grupo;
    w_Validade2 = caixaTexto(GrupoMilitar, "w_Validade2", "VALIDADE");
    w_IniFusma = caixaTexto(GrupoMilitar, "w_IniFusma", "INIFUS");
    // These two show their columns without letting them be edited, and carry the same tag value as
    // the read-only code box in the header. Unlike that box, they are in caixas_, because
    // caixaTexto made them.
    for (ui::DBEdit* e : {w_Validade2, w_IniFusma}) {
        e->setDataReadOnly(true);
        e->setProperty("tag", 30);
    }
    gm.poe(QStringLiteral("Val. Fusma"), w_Validade2);
    gm.poe(QStringLiteral("Ini. Fusma"), w_IniFusma);
    w_mat_fin = caixaTexto(GrupoMilitar, "w_mat_fin", "MAT_FIN");
    gm.poe(QStringLiteral("Mat. Financeiro"), w_mat_fin);
    w_Corpo = caixaTexto(GrupoMilitar, "w_Corpo", "CORPO");
    gm.poe(QStringLiteral("Corpo"), w_Corpo);
    w_Espec = caixaTexto(GrupoMilitar, "w_Espec", "ESPEC");
    gm.poe(QStringLiteral("Especialização"), w_Espec);
    w_Numbol = caixaTexto(GrupoMilitar, "w_Numbol", "NUMBOL");
    gm.poe(QStringLiteral("Num. Boletim"), w_Numbol);
    w_Anobol = caixaTexto(GrupoMilitar, "w_Anobol", "ANOBOL");
    gm.poe(QStringLiteral("Ano Boletim"), w_Anobol);
    w_AP = caixaTexto(GrupoMilitar, "w_AP", "AP");
    gm.poe(QStringLiteral("Aperfeiçoamento Profissional"), w_AP);
    w_SIAPE = caixaTexto(GrupoMilitar, "w_SIAPE", "SIAPE");
    gm.poe(QStringLiteral("SIAPE"), w_SIAPE);
    w_Quadro = caixaTexto(GrupoMilitar, "w_Quadro", "QUADRO");
    gm.poe(QStringLiteral("Quadro"), w_Quadro);
    // The lookups below take their choices from tables of this record. Their column names differ:
    // xPosto uses COD and DESCR, the others CODIGO and NOME.
    w_Posto = caixaPesquisa(GrupoMilitar, "w_Posto", "POSTO");
    w_Posto->setList(xPosto, QStringLiteral("COD"), QStringLiteral("DESCR"));
    gm.poe(QStringLiteral("Posto"), w_Posto);
    w_OML = caixaPesquisa(GrupoMilitar, "w_OML", "OML");
    w_OML->setList(xOML, QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    gm.poe(QStringLiteral("OML"), w_OML);
    w_Situacao = caixaPesquisa(GrupoMilitar, "w_Situacao", "SITUACAO");
    w_Situacao->setList(xSituacao, QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    gm.poe(QStringLiteral("Situação"), w_Situacao);
    w_Parentesco = caixaPesquisa(GrupoMilitar, "w_Parentesco", "PARENTE");
    w_Parentesco->setList(xParentesco, QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    gm.poe(QStringLiteral("Grau de Parentesco"), w_Parentesco);
    w_NIPTITULAR = caixaTexto(GrupoMilitar, "w_NIPTITULAR", "NIPTITULAR");
    gm.poe(QStringLiteral("NIP do Titular"), w_NIPTITULAR);
    // The holder's name and IMH are display only, so neither of them joins caixas_.
    w_NomeTitular = d::nomeia(new ui::DBText(DataSource, QStringLiteral("NomeTitularMilitar"), GrupoMilitar),
                              "w_NomeTitular");
    gm.poe(QStringLiteral("Titular"), w_NomeTitular);
    w_IMH = d::nomeia(new ui::DBText(DataSource, QStringLiteral("IMH"), GrupoMilitar), "w_IMH");
    gm.poe(QStringLiteral("IMH"), w_IMH);
    esquerda.addWidget(GrupoMilitar);
    // Takes the spare height under the last group, so the groups of the left column stay together
    // at the top. A group added after it would be pushed to the bottom.
    esquerda.addStretch();
}

// " Foto " and "     Observações ": the picture, the notes, the registration date and the
// deposit.
void TCad_Pacientes::criaFotoEObservacoes(QWidget* miolo, QVBoxLayout& direita)
{
    namespace d = WS_UNIDADE;
    GroupBox9 = d::nomeia(new QGroupBox(QStringLiteral(" Foto "), miolo), "GroupBox9");
    auto* lf = new QVBoxLayout(GroupBox9);
    Foto = d::nomeia(new QLabel(GroupBox9), "Foto");
    // Keeps room for the picture while the label is still empty, when it would otherwise shrink to
    // almost nothing.
    Foto->setMinimumSize(120, 140);
    Foto->setFrameShape(QFrame::Box);
    Fotografar = d::botaoNomeado(GroupBox9, "Fotografar", QStringLiteral("Fotografar"));
    lf->addWidget(Foto);
    lf->addWidget(Fotografar);
    direita.addWidget(GroupBox9);

    // "     Observações "
    GroupBox1 = d::nomeia(new QGroupBox(QStringLiteral("     Observações "), miolo), "GroupBox1");
    auto* lo = new QVBoxLayout(GroupBox1);
    // The memo gets its column from bind and not from its constructor, and none of the caixa
    // functions makes one, so it is added to caixas_ by hand.
    DBMemo1 = d::nomeia(new ui::DBMemo(GroupBox1), "DBMemo1");
    DBMemo1->bind(DataSource, QStringLiteral("OBSERVACAO"));
    DBMemo1->setToolTip(QStringLiteral("Observações sobre o Paciente"));
    caixas_ << DBMemo1;
    lo->addWidget(DBMemo1);
    PanelCadastradoEm = d::nomeia(new QFrame(GroupBox1), "PanelCadastradoEm");
    auto* lce = new QHBoxLayout(PanelCadastradoEm);
    lce->setContentsMargins(0, 0, 0, 0);
    lce->addWidget(new QLabel(QStringLiteral("Cadastrado em:"), PanelCadastradoEm));
    lce->addWidget(new ui::DBText(DataSource, QStringLiteral("DATA1"), PanelCadastradoEm), 1);
    lo->addWidget(PanelCadastradoEm);
    // The deposit has a frame of its own, with its labels and boxes as children, so the whole
    // block can be handled through one pointer.
    PanelCaucao = d::nomeia(new QFrame(GroupBox1), "PanelCaucao");
    auto* lca = new QGridLayout(PanelCaucao);
    lca->setContentsMargins(0, 0, 0, 0);
    DBEdit2 = caixaTexto(PanelCaucao, "DBEdit2", "VALORCAUCAO");
    DBComboBox2 = caixaLista(PanelCaucao, "DBComboBox2", "FORMAPAGAMENTO", pagamento::FormasPagamento());
    lca->addWidget(new QLabel(QStringLiteral("Valor da Caução"), PanelCaucao), 0, 0);
    lca->addWidget(DBEdit2, 0, 1);
    lca->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), PanelCaucao), 1, 0);
    lca->addWidget(DBComboBox2, 1, 1);
    lo->addWidget(PanelCaucao);
    // The notes take the spare height of the right column, and the picture group keeps its own
    // size.
    direita.addWidget(GroupBox1, 1);
}

// Builds the strip that the services, documents and alerts pages show on top. Its texts are tied
// to the same DataSource as the data page, so they follow the current record without being filled
// by hand. Its search buttons are reached through BuscasCodigo and BuscasNome.
QFrame* TCad_Pacientes::criaCabecalho(QWidget* pai, const char* nome)
{
    namespace d = WS_UNIDADE;
    auto* f = d::nomeia(new QFrame(pai), nome);
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(new QLabel(QStringLiteral("Codigo"), f));
    l->addWidget(new ui::DBText(DataSource, QStringLiteral("CODIGOPAC"), f));
    l->addWidget(new QLabel(QStringLiteral("Nome"), f));
    l->addWidget(new ui::DBText(DataSource, QStringLiteral("A_NOME"), f), 2);
    l->addWidget(new QLabel(QStringLiteral("Nasc."), f));
    l->addWidget(new ui::DBText(DataSource, QStringLiteral("NASC"), f));
    l->addWidget(new QLabel(QStringLiteral("Mãe"), f));
    l->addWidget(new ui::DBText(DataSource, QStringLiteral("MAE"), f), 2);
    // These two buttons get neither a member nor an object name, because each header has its own
    // pair.
    auto* codigo = new QPushButton(QStringLiteral("Busca pelo Codigo"), f);
    auto* nomeBusca = new QPushButton(QStringLiteral("Busca pelo Nome - F3"), f);
    l->addWidget(codigo);
    l->addWidget(nomeBusca);
    BuscasCodigo << codigo;
    BuscasNome << nomeBusca;
    return f;
}

// Builds the services page: the header and a second set of tabs, created empty here and followed
// by criaServicos. PageControl4 has to exist before the first call to sub.
QWidget* TCad_Pacientes::criaPaginaServicos()
{
    namespace d = WS_UNIDADE;
    auto* pagina = d::nomeia(new QWidget, "Tela2");
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(criaCabecalho(pagina, "PanelServicos"));
    PageControl4 = d::nomeia(new QTabWidget(pagina), "PageControl4");
    const auto sub = [this](const char* nome, const QString& legenda) {
        auto* w = d::nomeia(new QWidget, nome);
        // The layout needs no variable: w owns it, and code that fills the tab later can reach it
        // through w->layout().
        new QVBoxLayout(w);
        PageControl4->addTab(w, legenda);
        return w;
    };
    TabProcedimentos = sub("TabProcedimentos", QStringLiteral("Procedimentos"));
    TabFichaClinica = sub("TabFichaClinica", QStringLiteral("Ficha Clinica"));
    TabAutorizacoes = sub("TabAutorizacoes", QStringLiteral("Autorizações"));
    TabFamilia = sub("TabFamilia", QStringLiteral("Unidade da Familia"));
    TabAlergias = sub("TabAlergias", QStringLiteral("Alergias"));
    TabCCIH = sub("TabCCIH", QStringLiteral("CCIH"));
    TabContaCorrente = sub("TabContaCorrente", QStringLiteral("Conta-Corrente"));
    l->addWidget(PageControl4, 1);
    // Set before criaServicos runs, so the member is already valid during that call. criaTela
    // stores the same pointer again when this function returns.
    Tela2 = pagina;
    criaServicos();
    // Comes after the tabs are in place, as in criaTela, so that PageControl4 also asks for the
    // room of its current page.
    ui::sizeToCurrentPage(PageControl4);
    return pagina;
}

// Builds the documents page: the header and the image panel, which gets all the spare height. The
// member Imagens is set only when this function returns, so code called from here cannot count on
// it.
QWidget* TCad_Pacientes::criaPaginaDocumentos()
{
    namespace d = WS_UNIDADE;
    auto* pagina = d::nomeia(new QWidget, "Imagens");
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(criaCabecalho(pagina, "PanelDocumentos"));
    BancoImagensPac = BancoImagensQuadro::Cria(pagina);
    BancoImagensPac->setObjectName(QStringLiteral("BancoImagensPac"));
    l->addWidget(BancoImagensPac, 1);
    // Called once BancoImagensPac is set. Foto and Fotografar exist by now too, as the data page
    // is built earlier.
    criaFoto();
    return pagina;
}

// Builds the alerts page around one rich text box tied to OBSERVACAOMED, with its own buttons to
// change, save and cancel, apart from those of the command bar.
QWidget* TCad_Pacientes::criaPaginaAlertas()
{
    namespace d = WS_UNIDADE;
    auto* pagina = d::nomeia(new QWidget, "TabSheet7");
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(criaCabecalho(pagina, "PanelAlertas"));
    l->addWidget(new QLabel(QStringLiteral("Observação Importante - Alerta no Prontuário"), pagina));
    // Not added to caixas_, unlike the notes box of the data page, so code that walks that list
    // does not touch the alert text.
    EditAviso = d::nomeia(new ui::DBRichEdit(pagina), "EditAviso");
    EditAviso->bind(DataSource, QStringLiteral("OBSERVACAOMED"));
    l->addWidget(EditAviso, 1);
    auto* botoes = new QHBoxLayout;
    BitBtn8 = d::nomeia(new QPushButton(QStringLiteral("Alterar"), pagina), "BitBtn8");
    BotaoAlerta = d::nomeia(new QPushButton(QStringLiteral("Gravar"), pagina), "BotaoAlerta");
    BotaoAtertaCancela = d::nomeia(new QPushButton(QStringLiteral("Cancelar"), pagina), "BotaoAtertaCancela");
    botoes->addWidget(BitBtn8);
    botoes->addWidget(BotaoAlerta);
    botoes->addWidget(BotaoAtertaCancela);
    botoes->addStretch();
    l->addLayout(botoes);
    return pagina;
}

// Builds the command bar, completes the two lists of search buttons, sets the tips and adds the
// menu that moves the bar. It does not put the bar in the window: criaTela does that with the
// returned pointer.
QWidget* TCad_Pacientes::criaBarraAcoes()
{
    namespace d = WS_UNIDADE;
    auto* barra = d::nomeia(new QFrame(this), "PanelBotoes");
    // More commands than a small screen's width: the bar wraps onto a second row instead of
    // widening the registry past the main window's area.
    auto* l = new ui::FlowLayout(barra);
    l->setContentsMargins(2, 2, 2, 2);
    // Creates a browse button and adds it to the bar at once, so the order of the calls is the
    // order on the screen. The tag tells the four apart: 1 first, 2 previous, 3 next, 4 last.
    const auto nav = [&](const char* nome, const QString& legenda, int tag) {
        auto* b = d::nomeia(new QToolButton(barra), nome);
        b->setText(legenda);
        b->setProperty("tag", tag);
        l->addWidget(b);
        return b;
    };
    Primeiro = nav("Primeiro", QStringLiteral("|<"), 1);
    Anterior = nav("Anterior", QStringLiteral("<"), 2);
    Proximo = nav("Proximo", QStringLiteral(">"), 3);
    Ultimo = nav("Ultimo", QStringLiteral(">|"), 4);
    const auto botao = [&](const char* nome, const QString& legenda) {
        auto* b = d::nomeia(new QPushButton(legenda, barra), nome);
        l->addWidget(b);
        return b;
    };
    // The ampersand makes the next letter the shortcut, here Alt+I. The five editing commands use
    // I, A, E, G and C, and a new one needs a letter that is still free.
    Incluir = botao("Incluir", QStringLiteral("&Incluir"));
    Alterar = botao("Alterar", QStringLiteral("&Alterar"));
    Excluir = botao("Excluir", QStringLiteral("&Excluir"));
    Confirmar = botao("Confirmar", QStringLiteral("&Gravar"));
    NaoConfirmar = botao("NaoConfirmar", QStringLiteral("&Cancelar"));
    BuscaCodigo = botao("BuscaCodigo", QStringLiteral("Busca pelo Codigo"));
    BuscaNome = botao("BuscaNome", QStringLiteral("Busca pelo Nome - F3"));
    BuscaMae = botao("BuscaMae", QStringLiteral("Busca pelo Nome da Mãe"));
    BuscaIdentidade = botao("BuscaIdentidade", QStringLiteral("Identidade"));
    BuscaCPF = botao("BuscaCPF", QStringLiteral("CPF"));
    BuscaMatricula = botao("BuscaMatricula", QStringLiteral("Matrícula"));
    sbDigital = botao("sbDigital", QStringLiteral("Impressão Digital"));
    // Its place in the sequence counts: whatever it adds to the bar's layout comes after sbDigital
    // and before Auditoria.
    criaImpressos(barra);
    Auditoria = botao("Auditoria", QStringLiteral("Auditoria - F12"));
    Ajuda = botao("Ajuda", QStringLiteral("Ajuda"));
    // The headers have already added their buttons, so prepend puts the bar's own button first in
    // each list. With the three headers, BuscasCodigo then holds four buttons.
    BuscasCodigo.prepend(BuscaCodigo);
    BuscasNome.prepend(BuscaNome);
    // BuscaMae joins the list of name searches at the end, so the loop for the tips below has to
    // leave it out.
    BuscasNome << BuscaMae;
    // QAbstractButton is the common base of the tool buttons and the push buttons, which lets one
    // table serve both.
    const std::pair<QAbstractButton*, const char*> dicas[] = {
        {Primeiro, "Primeiro"},   {Anterior, "Anterior"},   {Proximo, "Próximo"},
        {Ultimo, "Ultimo"},       {Incluir, "Incluir"},     {Alterar, "Alterar"},
        {Excluir, "Excluir"},     {Confirmar, "Gravar"},    {NaoConfirmar, "Cancelar"},
        {BuscaMae, "Busca pelo Nome da Mãe"},
        {BuscaIdentidade, "Busca pelo nº do Doc. Identidade"},
        {BuscaCPF, "Busca pelo nº do C.P.F."},
        {BuscaMatricula, "Busca pela Matrícula"},
        {Auditoria, "Auditoria - F12"},
    };
    // The tips hold accented letters in UTF-8, so fromLatin1, used elsewhere for the object names,
    // would turn each of those letters into two wrong ones.
    for (const auto& [b, dica] : dicas)
        b->setToolTip(QString::fromUtf8(dica));
    for (QPushButton* b : BuscasCodigo)
        b->setToolTip(QStringLiteral("Busca pelo Codigo - F6"));
    // BuscaMae already has its own tip from the table. This loop runs later and would replace it
    // with the text for the plain name search.
    for (QPushButton* b : BuscasNome)
        if (b != BuscaMae)
            b->setToolTip(QStringLiteral("Busca pelo Nome - F3"));

    // The bar's own menu moves it above or below the pages; the side places are not kept.
    barra->setContextMenuPolicy(Qt::CustomContextMenu);
    MenuBarra = new QMenu(barra);
    MenuBarra->setObjectName(QStringLiteral("MenuBarra"));
    // Takes the bar out of its layout and puts it back in the place picked. From the order
    // PanelTopo, pages, bar, the choice of the top inserts at index 0 + 1, between the panel and
    // the pages. The parent is looked up at each click because the bar is not yet in the window's
    // layout when this is created.
    const auto poeBarra = [this, barra](bool topo) {
        auto* raiz = qobject_cast<QBoxLayout*>(barra->parentWidget()->layout());
        // With no box layout around the bar there is nowhere to move it, so it stays where it is.
        if (!raiz)
            return;
        raiz->removeWidget(barra);
        if (topo)
            raiz->insertWidget(raiz->indexOf(PanelTopo) + 1, barra);
        else
            raiz->addWidget(barra);
    };
    // poeBarra is copied into each connection, so it outlives this function. It holds plain
    // pointers to the window and the bar.
    connect(MenuBarra->addAction(QStringLiteral("Topo")), &QAction::triggered, this, [poeBarra] { poeBarra(true); });
    connect(MenuBarra->addAction(QStringLiteral("Abaixo")), &QAction::triggered, this,
            [poeBarra] { poeBarra(false); });
    MenuBarra->addAction(QStringLiteral("A Esquerda"));
    MenuBarra->addAction(QStringLiteral("A Direita"));
    // The signal comes from the custom menu policy set above. It gives the point in the bar's own
    // coordinates, while popup wants screen coordinates.
    connect(barra, &QWidget::customContextMenuRequested, this,
            [this, barra](const QPoint& ponto) { MenuBarra->popup(barra->mapToGlobal(ponto)); });
    return barra;
}
