// Several reports in one preview, one print job and one PDF, one after the other (front
// and back pages of a duplex sheet). Each report numbers its own pages.
#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "platform/report/Document.h"

class QPrinter;

namespace report {

class Report;

class CompositeReport {
public:
    // Called before each render to list the reports (the list starts empty then).
    std::function<void(CompositeReport& composite)> onAddReports;
    void add(Report& report) { reports_.push_back(&report); }
    void clear() { reports_.clear(); }
    const std::vector<Report*>& reports() const { return reports_; }

    QString title;
    bool duplex = false;
    int copies = 1;
    bool previewMinimizeButton = true;
    QSize previewSize;   // the preview window's size; empty: it fills the screen

    const Document& render();
    int prepare() { return render().pageCount(); }
    const Document& document() const { return document_; }

    void preview();
    void print();
    void print(QPrinter& printer);
    void exportPdf(const QString& path);

private:
    std::vector<Report*> reports_;
    Document document_;
};

}  // namespace report
