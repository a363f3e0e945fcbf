#pragma once

// The template dialog: the user picks a ready-made layout of the template catalogue, narrowed by
// product type, printer type and region, found by typing the start of its name.

#include <QDialog>
#include <vector>

#include "layout/LabelLayout.h"
#include "layout/TemplateCatalogue.h"

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

class TSelectTemplate : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 1048;

    explicit TSelectTemplate(QWidget* parent = nullptr);

    // The current layout's name and codes, and whether a new design is being started.
    void SetCurrentLayout(const TCurrentLayoutFields& current) { current_ = current; }
    // The catalogue file; by default QZTPL.dat of the program's data files.
    void SetCataloguePath(const QString& path) { cataloguePath_ = path; }
    // The template chosen with Ok, its strings cut to their fields.
    const TLabelLayout& ChosenLayout() const { return chosenLayout_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    bool FillArray(const QString& fileName);
    void TellLeftOutTemplates(const QString& fileName, const QStringList& notes);
    void FilterTemplates();
    void TypeAheadChange();
    void ShowDescript();
    void OKButtonClick();
    // Index of the template the selected list item shows; -1 when none is selected.
    int SelectedTemplate() const;

    std::vector<TLabelLayout> templates_;
    TLabelLayout chosenLayout_;
    TCurrentLayoutFields current_;
    QString cataloguePath_;
    bool firstActivation_ = true;

    QButtonGroup* rProductType = nullptr;
    QButtonGroup* rPrintertype = nullptr;
    QButtonGroup* rRegion = nullptr;
    QLineEdit* TypeAhead = nullptr;
    QListWidget* TemplateListBox = nullptr;
    QPlainTextEdit* LabelDesc = nullptr;
};
