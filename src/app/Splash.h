#pragma once

// The About box: the program's logo, its version and an Ok button.

#include <QDialog>
#include <QString>

class TSplashform : public QDialog {
    Q_OBJECT
public:
    TSplashform(const QString& versionText, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

// The line under the version: the word size the program was built for.
QString BuildWidthLine();
