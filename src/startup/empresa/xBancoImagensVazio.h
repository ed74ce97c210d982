// The image bank and the general document bank the company form shows on its tabs
// "Imagens" and "Arquivo Digital". Their library assigns the factories in its installer;
// until then the tabs hold the empty frames below, with the same interface.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// Images of one kind-and-owner tag ("empresa", "empresa2").
class BancoImagensEmpresa : public QWidget {
public:
    using QWidget::QWidget;
    // Closes the list, sets the tag, reopens it and takes the focus.
    virtual void AbreImagens(const QString& tipo) = 0;
    virtual QString tipoAberto() const = 0;

    static BancoImagensEmpresa* Cria(QWidget* parent);
};
std::function<BancoImagensEmpresa*(QWidget* parent)>& FabricaBancoImagensEmpresa();

// The general document bank: the company form gives its list the focus.
class BancoDocumentosEmpresa : public QWidget {
public:
    using QWidget::QWidget;
    virtual void FocaLista() = 0;

    static BancoDocumentosEmpresa* Cria(QWidget* parent);
};
std::function<BancoDocumentosEmpresa*(QWidget* parent)>& FabricaBancoDocumentosEmpresa();
