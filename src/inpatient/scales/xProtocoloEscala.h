// What the scale forms share around their entry form: the list and entry pages under
// their names, the read-only list of earlier scorings that opens on "Data/Hora", the
// navigation and record buttons with their images, the default connection, the
// patient of an attendance and the patient's birth date. The form keeps the pointers as its own public members.
#pragma once

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EntryForm.h"

// The billing connection when the opener of a scale form gives none.
void ConexaoDaEscala(db::Database*& banco, db::Transaction*& transacao);

struct ProtocoloEscala {
    ui::EntryForm* Protocolo = nullptr;   // the pages, the grid and the buttons
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;          // "Cadastro"
    QWidget* TabSheet2 = nullptr;          // "Listagem"
    ui::DBGrid* DBGrid1 = nullptr;
    QLabel* Estado = nullptr;
    QToolButton* Button1 = nullptr;        // "Primeiro Registro"
    QToolButton* Button2 = nullptr;        // "Registro Anterior"
    QToolButton* Button3 = nullptr;        // "Proximo Registro"
    QToolButton* Button4 = nullptr;        // "Ultimo Registro"
    QPushButton* Incluir = nullptr;
    QPushButton* Alterar = nullptr;
    QPushButton* Excluir = nullptr;
    QPushButton* Confirmar = nullptr;
    QPushButton* NaoConfirmar = nullptr;

protected:
    // The entry form on `fonte`, keyed by `chave`, added to `layout`; the list's first
    // column is `campoData` and "Resultados Anteriores" stands above it.
    void MontaProtocolo(QWidget* dono, QVBoxLayout* layout, db::DataSource* fonte, const QString& chave,
                        const QString& campoData);
    // The patient of the attendance, read through the dataset's connection; 0 when the
    // attendance has no header or the dataset no database.
    static int PacienteDoAtendimento(db::DataSet& ds, int codigoCPS);
    // The patient's birth date, read the same way; invalid when unknown.
    static QDate NascimentoPaciente(db::DataSet& ds, int codigoPAC);
};
