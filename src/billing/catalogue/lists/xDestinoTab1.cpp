/*
 * Asks for a fee table, a code range and two options, and turns them into a listing report. The
 * constructor builds the form and fills the combo box from TABELAHON, keeping each NUMERO as the
 * item's data; EscolheTabela searches by that data and Prepara reads it back. The destination
 * buttons lead to BitBtn1Click, which has Prepara fill the report and then prints or previews it.
 */
#include "billing/catalogue/lists/xDestinoTab1.h"
#include "billing/catalogue/xBotoesDestino.h"
#include "billing/catalogue/xDigitosCodigo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "billing/catalogue/lists/xListaTABAMB.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

TDestinoTab1::TDestinoTab1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DestinoTab1"));
    setWindowTitle(QStringLiteral("Destino do Relatório"));
    auto* form = new QFormLayout(this);
    w_Tabela = new QComboBox(this);
    w_Tabela->setObjectName(QStringLiteral("w_Tabela"));
    form->addRow(QStringLiteral("Tabela"), w_Tabela);
    auto mascara = [this](const char* nome, const QString& padrao) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(QStringLiteral("99.99.99.999-9"));
        e->setText(padrao);
        return e;
    };
    w_Inicial = mascara("w_Inicial", QStringLiteral("0000000000"));
    w_Final = mascara("w_Final", QStringLiteral("9999999999"));
    form->addRow(QStringLiteral("Codigo Inicial"), w_Inicial);
    form->addRow(QStringLiteral("Codigo Final"), w_Final);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir Instruções da Tabela?"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("Somente os Ativo?"), this);
    CheckBox2->setChecked(true);
    form->addRow(CheckBox1);
    form->addRow(CheckBox2);
    const BotoesDestino destino = CriaBotoesDestino(this, form, [this](bool impressora) { BitBtn1Click(impressora); });
    BitBtn1 = destino.tela;
    BitBtn2 = destino.impressora;
    BitBtn3 = destino.fechar;
    FormCreate();
}

TDestinoTab1::~TDestinoTab1() = default;

void TDestinoTab1::FormCreate()
{
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("select NUMERO, DESCRICAO from TABELAHON order by DESCRICAO"));
    q.execute();
    while (q.next())
        w_Tabela->addItem(q.value(1).toString(), q.value(0));
    q.close();
    // With no fee tables the index is -1, which Prepara takes as nothing chosen.
    w_Tabela->setCurrentIndex(w_Tabela->count() ? 0 : -1);
}

// An unknown number makes findData return -1, which clears the choice instead of keeping the
// previous table.
void TDestinoTab1::EscolheTabela(int numero) { w_Tabela->setCurrentIndex(w_Tabela->findData(numero)); }

TListaTABAMB* TDestinoTab1::Prepara()
{
    // Null comes back without a message here, and also below when the chosen table's row no longer
    // exists.
    if (w_Tabela->currentIndex() < 0)
        return nullptr;
    const int numero = w_Tabela->currentData().toInt();
    db::Statement t(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    t.setSql(QStringLiteral("select DESCRICAO, MOEDA, FILME, TIPO, PADRAO, OBSERVACAO from TABELAHON where NUMERO = :NUMERO"));
    t.param(QStringLiteral("NUMERO")).setValue(numero);
    t.execute();
    if (!t.next())
        return nullptr;
    const QString descricao = t.value(0).toString();
    const QVariant moeda = t.value(1);
    const double filme = t.value(2).toDouble();
    const QString tipo = t.value(3).toString(), padrao = t.value(4).toString(), observacao = t.value(5).toString();
    t.close();

    // Created on first use and reused afterwards. The dialog keeps ownership, so the pointer
    // Prepara returns lasts only as long as the dialog and its contents change at the next call.
    if (!lista_)
        lista_ = std::make_unique<TListaTABAMB>();
    TListaTABAMB& lista = *lista_;
    lista.ChildBand1->enabled = CheckBox1->isChecked();
    lista.title = QStringLiteral("Listagem da Tabela ") + descricao;
    // Padding on the right turns a partial code into a full range: with the digits 1001 in both
    // fields, the start becomes 1001000000 and the end 1001999999.
    lista.Seleciona(numero, DigitosDoCodigo(w_Inicial).leftJustified(10, u'0'), DigitosDoCodigo(w_Final).leftJustified(10, u'9'),
                    CheckBox2->isChecked());

    // Looks up the value of the table's currency for today; BETWEEN includes both the first and
    // the last day of the period. No matching row gives null, which stops the listing below.
    const QVariant valor =
        Dados->ValorSQL(QStringLiteral("select first 1 A_VALOR from MOEDASTAB where MOEDAS = :MOEDA\n"
                                       "and :HOJE between A_INICIO and A_FIM"),
                        {{QStringLiteral("MOEDA"), moeda}, {QStringLiteral("HOJE"), QDate::currentDate()}});
    if (valor.isNull()) {
        ui::Dialogs::warning(QStringLiteral("Moeda fora da vigência!"));
        return nullptr;
    }
    lista.ValorPadrao = valor.toDouble();
    lista.ValorFilme = filme;
    lista.TipoTabela = tipo;
    lista.PadraoTab = padrao;
    lista.Instrucoes = observacao;
    return &lista;
}

void TDestinoTab1::BitBtn1Click(bool impressora)
{
    TListaTABAMB* lista = Prepara();
    if (!lista)
        return;
    if (impressora)
        lista->print();
    else
        lista->preview();
}
