#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QImage>
#include <QTest>

#include "fixtures/Wards.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBImage.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace {

class DataControls : public support::WardsTest {
protected:
    void SetUp() override
    {
        WardsTest::SetUp();
        ds->open();
    }
    void TearDown() override
    {
        WardsTest::TearDown();
    }

    ui::testing::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(DataControls, editShowsTheRowAndFollowsTheCursor)
{
    ds->field("VALOR").displayFormat = "#,##0.00";
    ui::DBEdit nome(source.get(), "NOME");
    ui::DBEdit valor(source.get(), "VALOR");
    EXPECT_EQ(nome.text(), "Enfermaria");
    ds->next();
    EXPECT_EQ(nome.text(), "UTI");
    EXPECT_EQ(valor.text(), "1.250,00");
    ds->close();
    EXPECT_EQ(nome.text(), "");
    EXPECT_TRUE(nome.isReadOnly());
}

// The fields are made when the dataset opens, so their display formats are given in its
// afterOpen: the controls show the row with them at once, not from the next move on.
TEST_F(DataControls, aFormatGivenWhenTheDatasetOpensShowsAtOnce)
{
    ds->close();
    ds->afterOpen = [](db::DataSet& d) { d.field("VALOR").displayFormat = "#,##0.000"; };
    ui::DBEdit valor(source.get(), "VALOR");
    ui::DBText rotulo(source.get(), "VALOR");
    ds->open();
    EXPECT_EQ(valor.text(), "10,500");
    EXPECT_EQ(rotulo.text(), "10,500");
}

TEST_F(DataControls, typingStartsTheEditAndAPostStoresIt)
{
    ui::DBEdit nome(source.get(), "NOME");
    EXPECT_FALSE(nome.isReadOnly());
    nome.setText("Enfermaria Geral");
    EXPECT_EQ(ds->state(), db::State::Edit);
    EXPECT_TRUE(nome.modified());
    ds->post();   // the control writes what was typed before the row is stored
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(ds->field("NOME").asString(), "Enfermaria Geral");
    EXPECT_EQ(stored("NOME", 1).toString(), "Enfermaria Geral");
}

// Typing into an empty dataset appends the row the keys go into. The first key stays in
// the control unless the new row's rules gave the field a value of their own, which is
// then shown for the user to go on from.
TEST_F(DataControls, theFirstKeyOnAnEmptyDatasetStaysInTheNewRow)
{
    struct Caso {
        const char* padrao;   // NOME given by the new row's rules, or none
        const char* mostrado;   // what the control holds (in part, where the rules gave a value)
    };
    for (const Caso& c : {Caso{nullptr, "Ala B"}, Caso{"Nova", "Nova"}}) {
        SCOPED_TRACE(c.padrao ? c.padrao : "sem padrão");
        ds->close();
        db::exec(db(), "DELETE FROM SETORES");
        ds->afterInsert = [&c](db::DataSet& d) {
            if (c.padrao)
                d.field("NOME").setValue(QString::fromLatin1(c.padrao));
        };
        ds->open();
        ASSERT_TRUE(ds->isEmpty());
        ui::DBEdit nome(source.get(), "NOME");
        nome.setFocus();
        QTest::keyClicks(&nome, "Ala B");
        EXPECT_EQ(ds->state(), db::State::Insert);
        if (c.padrao)
            EXPECT_TRUE(nome.text().contains(c.mostrado)) << nome.text().toStdString();
        else
            EXPECT_EQ(nome.text(), c.mostrado);
        const QString digitado = nome.text();
        ds->post();
        EXPECT_EQ(ds->field("NOME").asString(), digitado);
    }
}

TEST_F(DataControls, movingAwayPostsWhatWasTyped)
{
    ui::DBEdit nome(source.get(), "NOME");
    nome.setText("Ala A");
    ds->next();
    EXPECT_EQ(stored("NOME", 1).toString(), "Ala A");
    EXPECT_EQ(nome.text(), "UTI");
}

TEST_F(DataControls, withoutAutoEditTypingIsRefused)
{
    source->autoEdit = false;
    ui::DBEdit nome(source.get(), "NOME");
    EXPECT_TRUE(nome.isReadOnly());
    nome.setText("Outro");
    EXPECT_EQ(nome.text(), "Enfermaria");
    EXPECT_EQ(ds->state(), db::State::Browse);
    ds->edit();
    EXPECT_FALSE(nome.isReadOnly());
}

TEST_F(DataControls, aRuleRefusingTheEditRestoresTheControl)
{
    ds->beforeEdit = [](db::DataSet&) {
        ui::Dialogs::information("Conta já enviada!\rContacte com o Faturamento");
        throw db::Abort();
    };
    ui::DBEdit nome(source.get(), "NOME");
    dialogs.expect(ui::Information, "Conta já enviada!\rContacte com o Faturamento");
    nome.setText("X");
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(nome.text(), "Enfermaria");
    EXPECT_FALSE(nome.modified());
}

TEST_F(DataControls, aRefusedValueStopsThePostAndKeepsTheText)
{
    ds->field("NOME").onValidate = [](db::Field& f) {
        if (f.asString().startsWith("X"))
            throw db::DataError("Nome inválido");
    };
    ui::DBEdit nome(source.get(), "NOME");
    nome.setText("Xis");
    EXPECT_THROW(ds->post(), db::DataError);
    EXPECT_EQ(ds->state(), db::State::Edit);
    EXPECT_EQ(nome.text(), "Xis");
    EXPECT_EQ(stored("NOME", 1).toString(), "Enfermaria");
}

TEST_F(DataControls, maskedEditStoresWithoutLiteralsWhenTheMaskSaysSo)
{
    ds->field("CEP").editMask = "00000\\-999;0;_";
    ui::DBEdit cep(source.get(), "CEP");
    cep.setText("40000123");
    EXPECT_EQ(cep.displayText(), "40000-123");
    ds->post();
    EXPECT_EQ(stored("CEP", 1).toString(), "40000123");
    ds->next();
    ds->prior();
    EXPECT_EQ(cep.displayText(), "40000-123");
}

TEST_F(DataControls, checkBoxReadsAndStoresSAndN)
{
    struct Case {
        int codigo;
        bool checked;
    };
    ui::DBCheckBox ativo("Ativo", source.get(), "ATIVO");
    for (Case c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
        ASSERT_TRUE(ds->locate("CODIGO", c.codigo));
        EXPECT_EQ(ativo.isChecked(), c.checked) << c.codigo;
    }
    ativo.click();   // on ward 3 (null): ticked, written at once
    EXPECT_EQ(ds->field("ATIVO").asString(), "S");
    ds->post();
    ativo.click();
    ds->post();
    EXPECT_EQ(stored("ATIVO", 3).toString(), "N");

    ds->field("ATIVO").readOnly = true;
    ativo.reset();
    ativo.click();
    EXPECT_FALSE(ativo.isChecked());
    EXPECT_EQ(ds->state(), db::State::Browse);
}

TEST_F(DataControls, comboAndRadioGroupStoreTheirTexts)
{
    ui::DBComboBox tipo(source.get(), "TIPO");
    tipo.setItems({"AMB", "INT", "EME"});
    tipo.setPickListOnly(true);
    EXPECT_EQ(tipo.currentText(), "AMB");
    ui::testing::escolheNaLista(tipo, 2);
    EXPECT_EQ(ds->field("TIPO").asString(), "EME");
    ds->cancel();

    ui::DBRadioGroup grupo("Grupo");
    grupo.setItems({"Clínico", "Cirúrgico"}, {"1", "2"});
    grupo.bind(source.get(), "GRUPO");
    EXPECT_EQ(grupo.itemIndex(), 0);
    grupo.setItemIndex(1);
    ds->post();
    EXPECT_EQ(stored("GRUPO", 1).toInt(), 2);
    ds->last();
    EXPECT_EQ(grupo.itemIndex(), 0);
}

TEST_F(DataControls, memoKeepsWindowsLineBreaks)
{
    ui::DBMemo obs(source.get(), "OBS");
    obs.setPlainText("linha 1\nlinha 2");
    ds->post();
    EXPECT_EQ(stored("OBS", 1).toString(), "linha 1\r\nlinha 2");
    ds->next();
    ds->prior();
    EXPECT_EQ(obs.toPlainText(), "linha 1\nlinha 2");
}

TEST_F(DataControls, dateEditStoresADateOrNothing)
{
    ui::DBDateEdit inicio(source.get(), "INICIO");
    inicio.setText("15/12/2026");
    ds->post();
    EXPECT_EQ(stored("INICIO", 1).toDate(), QDate(2026, 12, 15));
    EXPECT_EQ(inicio.displayText(), "15/12/2026");
    inicio.setText("");
    ds->post();
    EXPECT_TRUE(stored("INICIO", 1).isNull());
    EXPECT_TRUE(inicio.pickDate(QDate(2025, 1, 31)));
    ds->post();
    EXPECT_EQ(stored("INICIO", 1).toDate(), QDate(2025, 1, 31));
}

TEST_F(DataControls, imageStoresAndShowsAPicture)
{
    ui::DBImage foto(source.get(), "FOTO");
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(foto.setPicture(red, "PNG"));
    ds->post();
    const QImage back = QImage::fromData(stored("FOTO", 1).toByteArray());
    EXPECT_EQ(back.size(), QSize(4, 3));
    ds->next();
    EXPECT_TRUE(foto.picture().isNull());
    ds->prior();
    EXPECT_EQ(foto.picture().size(), QSize(4, 3));
}

TEST_F(DataControls, labelShowsTheDisplayText)
{
    ds->field("NOME").onGetText = [](db::Field& f, QString& text, bool display) {
        if (display)
            text = "[" + f.asString() + "]";
    };
    ui::DBText nome(source.get(), "NOME");
    EXPECT_EQ(nome.text(), "[Enfermaria]");
}

// A phone box in the mask of a mobile takes a landline too: typed as the clerk reads it off
// a card, stored as its digits, shown again in the form of its length.
TEST_F(DataControls, aPhoneMaskHoldsLandlinesAndMobiles)
{
    struct Caso {
        const char* digitado;
        const char* guardado;
        const char* mostrado;
    };
    for (const Caso& c : {Caso{"1132851000", "1132851000", "(11) 3285-1000"},
                          Caso{"11987654321", "11987654321", "(11) 98765-4321"}}) {
        SCOPED_TRACE(c.digitado);
        ui::DBEdit fone(source.get(), "NOME");
        fone.setEditMask(QStringLiteral("(99) 99999-9999;0;_"));
        fone.show();
        fone.setFocus();
        fone.selectAll();
        QTest::keyClick(&fone, Qt::Key_Backspace);
        fone.setCursorPosition(0);
        QTest::keyClicks(&fone, QString::fromLatin1(c.digitado));
        ds->post();
        EXPECT_EQ(stored("NOME", ds->field("CODIGO").asInteger()).toString(), c.guardado);
        EXPECT_EQ(fone.displayText(), c.mostrado);
        // Emptied, the box takes a number of the other length again.
        fone.selectAll();
        QTest::keyClick(&fone, Qt::Key_Backspace);
        EXPECT_EQ(fone.inputMask(), QStringLiteral("(00) 00000-0000;_"));
    }
}

// Too long a text is refused in the words of the caption beside the box, once: going on to
// "Cancelar" does not bring the refusal back, and the cancel shows the stored row again.
TEST_F(DataControls, aRefusedLengthNamesTheCaptionAndIsSaidOnce)
{
    QWidget janela;
    auto* rotulo = new QLabel(QStringLiteral("&Tipo do Setor:"), &janela);
    auto* tipo = new ui::DBEdit(source.get(), "TIPO", &janela);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &janela);
    rotulo->setBuddy(tipo);
    auto* linha = new QHBoxLayout(&janela);
    for (QWidget* w : {static_cast<QWidget*>(rotulo), static_cast<QWidget*>(tipo), static_cast<QWidget*>(cancelar)})
        linha->addWidget(w);
    janela.show();
    QApplication::setActiveWindow(&janela);
    tipo->setFocus();
    tipo->setText(QStringLiteral("Internação Clínica"));
    dialogs.expect(ui::Error, "O campo 'Tipo do Setor' aceita no máximo 10 caracteres; o texto informado tem 18.");
    cancelar->setFocus();
    EXPECT_TRUE(tipo->hasFocus());
    cancelar->setFocus();   // said once: the focus goes on
    EXPECT_TRUE(cancelar->hasFocus());
    ds->cancel();
    EXPECT_EQ(tipo->text(), ds->field("TIPO").asString());
    EXPECT_EQ(ds->field("TIPO").displayLabel, QString());
}

// A required field left empty is refused by the caption beside its box, and the field has no
// caption of its own again once the row is given up.
TEST_F(DataControls, aRequiredFieldLeftEmptyIsRefusedByItsCaption)
{
    QWidget janela;
    auto* rotulo = new QLabel(QStringLiteral("Tipo do Setor:"), &janela);
    auto* tipo = new ui::DBEdit(source.get(), "TIPO", &janela);
    auto* linha = new QHBoxLayout(&janela);
    linha->addWidget(rotulo);
    linha->addWidget(tipo);
    janela.show();
    ds->field("TIPO").required = true;
    ds->append();
    try {
        ds->post();
        ADD_FAILURE() << "o registro foi gravado sem o tipo";
    } catch (const db::DataError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("O campo 'Tipo do Setor' deve ser preenchido."));
    }
    ds->cancel();
    EXPECT_EQ(ds->field("TIPO").displayLabel, QString());
    ds->field("TIPO").required = false;
}

// A look-up list bound to no field (a filter's plan, a desk's choice) is a picker of its own:
// the user opens it and clicks a line, or moves through it with the arrows.
TEST_F(DataControls, aLookupBoundToNoFieldIsPickedByMouseAndKeys)
{
    ui::DBLookupComboBox lista;
    lista.setObjectName("lista");
    lista.setList(source.get(), "CODIGO", "NOME");
    lista.show();
    QList<int> escolhas;
    QObject::connect(&lista, &QComboBox::activated, &lista, [&] { escolhas << lista.keyValue().toInt(); });
    ui::testing::escolheNaLista(lista, "UTI");
    QTest::keyClick(&lista, Qt::Key_Down);
    QTest::keyClick(&lista, Qt::Key_Up);
    EXPECT_EQ(escolhas, (QList<int>{2, 3, 2}));
}
