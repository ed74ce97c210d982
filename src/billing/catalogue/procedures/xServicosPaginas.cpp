// The controls of the detail pages "Geral" and "Orientação" under the catalogue list, each
// bound to a column of the current row. The pages scroll when the window is small, so the
// list above them keeps its room.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "billing/catalogue/procedures/xServicos.h"
#include "billing/catalogue/procedures/xServicosTipos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ScrollBody.h"
#include "data/consulta/pickers/xCaixaCor.h"

namespace {

// A list of captions whose column keeps the first letter of the caption picked (the
// column's set-text cuts it): the box shows the caption of the stored letter.
class CaixaDaLetra : public ui::DBComboBox {
public:
    // Closed to typing, because the column keeps one letter and free text would be cut down to its
    // first character.
    CaixaDaLetra(db::DataSource* fonte, const QString& campo, const QStringList& itens, QWidget* pai)
        : ui::DBComboBox(fonte, campo, pai)
    {
        setItems(itens);
        setPickListOnly(true);
    }

protected:
    // Goes from the stored letter back to a caption: "S" shows "S- Sim". A null field or blank
    // column shows no choice, and so does a letter that no caption begins with, such as a
    // lower-case "s". The first match wins, so the captions of one box need different first
    // letters.
    void showField(db::Field* field) override
    {
        const QString letra = field ? field->asString().trimmed() : QString();
        setCurrentIndex(letra.isEmpty() ? -1 : findText(letra, Qt::MatchStartsWith | Qt::MatchCaseSensitive));
    }
};

// A label and its control placed side by side in a grid of label/control pairs.
void par(QGridLayout* grade, int linha, int coluna, const QString& rotulo, QWidget* controle, int largura = 1)
{
    // The label takes its parent from the control, so the control must already be created under
    // the right page or box.
    auto* l = new QLabel(rotulo, controle->parentWidget());
    l->setBuddy(controle);
    // Pair n takes grid columns 2n and 2n + 1: pair 2 has its label in column 4 and its control in
    // column 5. Anything placed by hand in the same grid has to count in these columns.
    grade->addWidget(l, linha, 2 * coluna);
    grade->addWidget(controle, linha, 2 * coluna + 1, 1, largura);
}

}  // namespace

// Builds the "Geral" page and keeps its controls in the class's members. DataSource1, xContabil
// and xTissTabelas are passed on as they stand now, so they must be set earlier; ligaOperacoes
// needs DBEdit5 from here and must run later.
void TCad_Servicos::criaGeral()
{
    QWidget* pagina = ui::scrollBody(tsGeral);
    auto* raiz = new QVBoxLayout(pagina);
    auto* grade = new QGridLayout;
    raiz->addLayout(grade);
    // Creates an edit bound to a column of the current row and returns it for the member that
    // keeps it.
    auto edita = [this, pagina](const char* nome, const char* campo) {
        auto* e = new ui::DBEdit(DataSource1, QString::fromLatin1(campo), pagina);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    // For columns that hold a single letter; the box shows full captions through CaixaDaLetra.
    auto letra = [this, pagina](const char* nome, const char* campo, const QStringList& itens) {
        auto* c = new CaixaDaLetra(DataSource1, QString::fromLatin1(campo), itens, pagina);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    // The box shows the mostra column of the list but stores its chave column in campo, as with
    // the accounting entry: NOME is seen, CODIGO is kept.
    auto busca = [this, pagina](const char* nome, const char* campo, db::DataSource* lista, const char* chave,
                                const char* mostra) {
        auto* b = new ui::DBLookupComboBox(pagina);
        b->setObjectName(QString::fromLatin1(nome));
        b->setList(lista, QString::fromLatin1(chave), QString::fromLatin1(mostra));
        b->bind(DataSource1, QString::fromLatin1(campo));
        return b;
    };
    // The spacing differs between the two captions without effect, since only the first letter is
    // matched and stored.
    const QStringList simNao{QStringLiteral("S- Sim"), QStringLiteral("N -Não")};

    // These captions come from the servicos helpers and must each begin with the letter kept in
    // A_TIPO, or the box would show no choice for it.
    w_Tipo = letra("w_Tipo", "A_TIPO", servicos::LegendasDosTipos());
    w_Contabil = busca("w_Contabil", "CONTABIL", xContabil, "CODIGO", "NOME");
    // A display without editing: the row's key is shown, not changed.
    auto* DBText1 = new ui::DBText(DataSource1, QStringLiteral("CODIGOSERV"), pagina);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    par(grade, 0, 0, QStringLiteral("Tipo"), w_Tipo);
    par(grade, 0, 1, QStringLiteral("Contábil"), w_Contabil);
    par(grade, 0, 2, QStringLiteral("Id."), DBText1);

    w_pacote = letra("w_pacote", "PACOTE", simNao);
    // The same yes/no captions plus a third choice, stored as "D".
    w_PacoteInt = letra("w_PacoteInt", "PACOTE1", simNao + QStringList{QStringLiteral("D- Diaria PL")});
    w_Classe = letra("w_Classe", "TIPOPROC", {QStringLiteral("I-Interno"), QStringLiteral("E-Externo")});
    par(grade, 1, 0, QStringLiteral("Cobrar Pac ?"), w_pacote);
    par(grade, 1, 1, QStringLiteral("Pacote Intern.?"), w_PacoteInt);
    par(grade, 1, 2, QStringLiteral("Classe"), w_Classe);

    // An ordinary box is enough here, as each item is itself the value to store.
    w_Empresa = new ui::DBComboBox(DataSource1, QStringLiteral("EMPRESA"), pagina);
    w_Empresa->setObjectName(QStringLiteral("w_Empresa"));
    w_Empresa->setItems({QStringLiteral("1"), QStringLiteral("2")});
    w_Empresa->setPickListOnly(true);
    w_Apelido = edita("w_Apelido", "APELIDO");
    w_Resumo = edita("w_Resumo", "A_RESUMO");
    par(grade, 2, 0, QStringLiteral("Empresa"), w_Empresa);
    par(grade, 2, 1, QStringLiteral("Apelido"), w_Apelido);
    par(grade, 2, 2, QStringLiteral("Resumido"), w_Resumo);

    // Two controls share the column TABPADRAOTISS: the code can be typed in the edit or picked by
    // description in the list. SpeedButton3Click clears the column for both.
    DBEdit5 = edita("DBEdit5", "TABPADRAOTISS");
    w_PadraoTiss = busca("w_PadraoTiss", "TABPADRAOTISS", xTissTabelas, "CODIGO", "DESCRICAO");
    auto* tiss = new QHBoxLayout;
    tiss->addWidget(DBEdit5);
    tiss->addWidget(w_PadraoTiss, 1);
    // Placed by hand because par() takes one control, and here a layout holds two. Columns 1 to 3
    // go to the pair and 4 to 5 to the check boxes, which fills the six columns of the three pairs
    // above.
    grade->addWidget(new QLabel(QStringLiteral("Tabela Padrão TISS"), pagina), 3, 0);
    grade->addLayout(tiss, 3, 1, 1, 3);
    auto* marcas = new QHBoxLayout;
    // The first entry names std::pair so that the plain braces after it take the same type. The
    // captions go through fromUtf8 and the column names are plain Latin-1.
    for (const auto& [legenda, campo] : {std::pair{"Dobra APTO", "APTODOBRA"}, {"Paga C.C.", "CC"}, {"Paga UTI", "UTI"}})
        marcas->addWidget(
            new ui::DBCheckBox(QString::fromUtf8(legenda), DataSource1, QString::fromLatin1(campo), pagina));
    grade->addLayout(marcas, 3, 4, 1, 2);

    // The captions line up with the stored values by position, first "S" and then "N", so itens
    // must give the affirmative text first. The object name is built from the column: DHE gives
    // "rgDHE".
    auto opcoes = [this](QWidget* pai, const QString& legenda, const char* campo, const QStringList& itens) {
        auto* r = new ui::DBRadioGroup(legenda, pai);
        r->setObjectName(QStringLiteral("rg") + QString::fromLatin1(campo));
        r->setItems(itens, {QStringLiteral("S"), QStringLiteral("N")});
        r->setColumns(2);
        r->bind(DataSource1, QString::fromLatin1(campo));
        return r;
    };
    // "Precisa" stores "S" and "Não Precisa" stores "N", by the order used in opcoes.
    const QStringList precisa{QStringLiteral("Precisa"), QStringLiteral("Não Precisa")};
    auto* justificativa = new QHBoxLayout;
    justificativa->addWidget(
        opcoes(pagina, QStringLiteral("Justificativa"), "JUSTIFICATIVA", {QStringLiteral("Sim"), QStringLiteral("Não")}));
    // The stretch takes the spare width, so the radio group stays at the left and keeps its
    // natural size.
    justificativa->addStretch(1);
    raiz->addLayout(justificativa);

    auto* outras = new QGroupBox(QStringLiteral(" Outras Informações "), pagina);
    outras->setObjectName(QStringLiteral("GroupBox1"));
    auto* grupo = new QGridLayout(outras);
    // The same as edita but with the group box as parent. That matters because par() puts each
    // label under its control's parent.
    auto editaGrupo = [this, outras](const char* nome, const char* campo) {
        auto* e = new ui::DBEdit(DataSource1, QString::fromLatin1(campo), outras);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    DBEdit1 = editaGrupo("DBEdit1", "CUSTOREAL");
    w_Cota = editaGrupo("w_Cota", "COTA");
    DBEdit2 = editaGrupo("DBEdit2", "FPO");
    // Limited to the three letters listed, which are stored as they are shown.
    w_Sexo = new ui::DBComboBox(DataSource1, QStringLiteral("A_SEXO"), outras);
    w_Sexo->setObjectName(QStringLiteral("w_Sexo"));
    w_Sexo->setItems({QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("F")});
    w_Sexo->setPickListOnly(true);
    w_Diaria = editaGrupo("w_Diaria", "A_DIARIA");
    w_Minino = editaGrupo("w_Minino", "A_MINIMO");
    w_Maximo = editaGrupo("w_Maximo", "A_MAXIMO");
    DBEdit3 = editaGrupo("DBEdit3", "KIT");
    DBEdit4 = editaGrupo("DBEdit4", "ORDEMSADT");
    w_vezes = editaGrupo("w_vezes", "A_VEZES");
    par(grupo, 0, 0, QStringLiteral("Custo Real"), DBEdit1);
    par(grupo, 0, 1, QStringLiteral("Cota Mensal"), w_Cota);
    par(grupo, 0, 2, QStringLiteral("FPO/Meta"), DBEdit2);
    par(grupo, 0, 3, QStringLiteral("Sexo"), w_Sexo);
    // The two ends of the age range are separate columns, A_MINIMO and A_MAXIMO; nothing here
    // checks that the first is not above the second.
    par(grupo, 1, 0, QStringLiteral("Idade de:"), w_Minino);
    par(grupo, 1, 1, QStringLiteral("até"), w_Maximo);
    par(grupo, 1, 2, QStringLiteral("Kit"), DBEdit3);
    par(grupo, 1, 3, QStringLiteral("Ordem SADT"), DBEdit4);
    par(grupo, 2, 0, QStringLiteral("Máximo Cobrado por Dia"), w_Diaria);
    par(grupo, 2, 1, QStringLiteral("Máximo cobrado na Conta"), w_vezes);
    auto* radios = new QHBoxLayout;
    radios->addWidget(opcoes(outras, QStringLiteral("DHE"), "DHE", {QStringLiteral("Sim"), QStringLiteral("Não")}));
    radios->addWidget(opcoes(outras, QStringLiteral("Autorização Eletivo"), "AUTORIZACAO", precisa));
    radios->addWidget(opcoes(outras, QStringLiteral("Autorização Emerg."), "AUTORIZACAOEMEG", precisa));
    // Eight columns is the full width of the four pairs in the rows above.
    grupo->addLayout(radios, 3, 0, 1, 8);
    raiz->addWidget(outras);
    // Spare height goes below the group box instead of spreading its rows apart.
    raiz->addStretch(1);
}

// Builds the "Orientação" page: the preparation text on the left, the collection settings on the
// right, sharing the width equally. It creates w_CodEsp, needed by ligaOperacoes, and ColorBox1,
// needed by mostraCorDaLinha, so it has to run before both.
void TCad_Servicos::criaOrientacao()
{
    QWidget* pagina = ui::scrollBody(tsOrientacao);
    auto* raiz = new QHBoxLayout(pagina);
    DBMemo1 = new ui::DBMemo(DataSource1, QStringLiteral("OBSERVACAO"), pagina);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    raiz->addWidget(DBMemo1, 1);

    auto* grade = new QGridLayout;
    raiz->addLayout(grade, 1);
    // Stores the INDICE of the material while showing its NOME.
    w_MatColeta = new ui::DBLookupComboBox(pagina);
    w_MatColeta->setObjectName(QStringLiteral("w_MatColeta"));
    w_MatColeta->setList(xMatColeta, QStringLiteral("INDICE"), QStringLiteral("NOME"));
    w_MatColeta->bind(DataSource1, QStringLiteral("MATCOLETA"));
    // Typed as a code; spExcluiCodEsp, added later by ligaOperacoes, empties it.
    w_CodEsp = new ui::DBEdit(DataSource1, QStringLiteral("CODESP"), pagina);
    w_CodEsp->setObjectName(QStringLiteral("w_CodEsp"));
    w_MsgMaterial = new ui::DBCheckBox(QStringLiteral("Mensagem para Indicar a Coleta?"), DataSource1,
                                       QStringLiteral("MSGMATERIAL"), pagina);
    w_MsgMaterial->setObjectName(QStringLiteral("w_MsgMaterial"));
    // The lists offer the usual texts; another text may be typed, within the column's size.
    auto lista = [this, pagina](const char* nome, const char* campo, const QStringList& itens) {
        auto* c = new ui::DBComboBox(DataSource1, QString::fromLatin1(campo), pagina);
        c->setObjectName(QString::fromLatin1(nome));
        c->setItems(itens);
        return c;
    };
    w_Resultado = lista("w_Resultado", "RESULTADO",
                        {QStringLiteral("3 dias"), QStringLiteral("5 dias"), QStringLiteral("7 dias"),
                         QStringLiteral("10 dias"), QStringLiteral("15 dias"), QStringLiteral("20 dias"),
                         QStringLiteral("30 dias"), QStringLiteral("45 dias"), QStringLiteral("60 dias"),
                         QStringLiteral("90 dias"), QStringLiteral("12 h"), QStringLiteral("24 h"),
                         QStringLiteral("48 h"), QStringLiteral("72 h"), QStringLiteral("Segunda-feira"),
                         QStringLiteral("Terça-feira"), QStringLiteral("Quarta-feira"), QStringLiteral("Quinta-feira"),
                         QStringLiteral("Sexta-feira"), QStringLiteral("Sábado")});
    // The blank first entry lets the routine be emptied from the list itself.
    w_Rotina = lista("w_Rotina", "ROTINA",
                     {QString(), QStringLiteral("Diária"), QStringLiteral("2º e 5º feira"),
                      QStringLiteral("3º e 5º feira"), QStringLiteral("2º feira")});
    w_Temperatura = lista("w_Temperatura", "TEMPERATURA",
                          {QStringLiteral("Ambiente"), QStringLiteral("Refrigerada"),
                           QStringLiteral("Sob refrigeração"), QStringLiteral("Amostra congelada")});
    // Unlike its neighbours this box is not given DataSource1 or a column. It gets the row's
    // colour from mostraCorDaLinha.
    ColorBox1 = new TCaixaCor(pagina);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    par(grade, 0, 0, QStringLiteral("Tipo de Material de Coleta"), w_MatColeta);
    par(grade, 1, 0, QStringLiteral("Vincular a uma unica Especialidade"), w_CodEsp);
    // The check box carries its own caption, so it spans both columns of the pair and needs no
    // label.
    grade->addWidget(w_MsgMaterial, 2, 0, 1, 2);
    par(grade, 3, 0, QStringLiteral("Resultado"), w_Resultado);
    par(grade, 4, 0, QStringLiteral("Rotina"), w_Rotina);
    par(grade, 5, 0, QStringLiteral("Temperatura"), w_Temperatura);
    par(grade, 6, 0, QStringLiteral("Cor do Proc. na Tela de Cobrança"), ColorBox1);
    // Row 7 lies below the last control and takes the spare height, which keeps rows 0 to 6
    // together at the top.
    grade->setRowStretch(7, 1);
}

// Passes the colour of the current row to ColorBox1, which must already exist. It only shows the
// colour and writes nothing back to the set.
void TCad_Servicos::mostraCorDaLinha(db::DataSet& ds)
{
    // A closed set is treated like an empty colour, so its field is not read.
    const QString cor = ds.active() ? ds.field(QStringLiteral("COR")).asString().trimmed() : QString();
    ColorBox1->defineCor(cor.toInt());   // empty or not a number: black (0)
}
