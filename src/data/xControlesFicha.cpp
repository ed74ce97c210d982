#include "data/xControlesFicha.h"

#include <QLabel>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"

namespace xControlesFicha_detalhe {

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
    if (caixa->height() < altura)
        caixa->setFixedHeight(altura);
}

}  // namespace xControlesFicha_detalhe

bool TipoPerguntaConhecido(const QString& tipo)
{
    return tipo.size() == 1 && QStringLiteral("SNIDHATRLC").contains(tipo);
}

db::Field* CriaCampoPergunta(db::DataSet& tabela, const PerguntaFicha& p)
{
    if (!TipoPerguntaConhecido(p.tipo))
        return nullptr;
    const QString nome = p.coluna();
    db::Field* campo = nullptr;
    switch (p.tipo.front().toLatin1()) {
    case 'S':
        campo = &tabela.addField(nome, db::FieldType::String, 100);
        break;
    case 'N':
        campo = &tabela.addField(nome, db::FieldType::Bcd);
        campo->precision = 18;
        campo->scale = 2;
        break;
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
        campo = &tabela.addField(nome, db::FieldType::String, p.largura);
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

ControlesPergunta CriaControlesPergunta(QWidget* caixa, const PerguntaFicha& p, db::DataSource& fonte,
                                        const QStringList& opcoes)
{
    using namespace xControlesFicha_detalhe;
    ControlesPergunta c;
    if (!TipoPerguntaConhecido(p.tipo))
        return c;
    const QString chave = QString::number(p.id);
    const char tipo = p.tipo.front().toLatin1();
    if (tipo != 'R') {
        c.rotulo = new QLabel(p.descricao, caixa);
        c.rotulo->setObjectName(QStringLiteral("Label_") + chave);
        textoPreto(c.rotulo);
        c.rotulo->adjustSize();
        c.rotulo->move(p.esquerdo, p.topo + 25);
        c.rotulo->show();
    }
    const int topo = p.topo + 38;
    switch (tipo) {
    case 'T': {
        auto* memo = new ui::DBMemo(caixa);
        memo->setGeometry(p.esquerdo, topo, p.largura, p.altura);
        memo->bind(&fonte, p.coluna());
        c.entrada = memo;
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
        lista->setItems(QStringList{QString()} + opcoes);
        lista->setGeometry(p.esquerdo, topo, 2 * p.largura, p.altura);
        lista->bind(&fonte, p.coluna());
        c.entrada = lista;
        cresce(caixa, topo + 25);
        break;
    }
    case 'R': {
        auto* grupo = new ui::DBRadioGroup(p.descricao, caixa);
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
    c.entrada->setObjectName(QStringLiteral("Compo_") + chave);
    textoPreto(c.entrada);
    c.entrada->show();
    return c;
}
