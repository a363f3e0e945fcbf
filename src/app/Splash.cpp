/*
 * Builds the About box in its constructor: the logo, the version line, the build-width line and a
 * centred Ok button that accepts the dialog. The column layout fixes the dialog's size, and each
 * show re-centres it with CentreForm once that size and the window frame are known.
 */
#include "app/Splash.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "app/Preferences.h"
#include "resources/AssistantPictures.h"

// On a 64-bit build QSysInfo::WordSize is 64, so the line reads "64-bit version".
QString BuildWidthLine()
{
    // The program once existed only as a 32-bit build; this line names the build actually running.
    return QString::number(QSysInfo::WordSize) + QStringLiteral("-bit version");
}

// The flags keep the box on top and ask for a fixed-size frame on Windows.
TSplashform::TSplashform(const QString& versionText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Splashform"));
    setWindowTitle(QStringLiteral("About Tessaly"));

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setPixmap(AboutLogo());
    logo->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(QStringLiteral("Version ") + versionText, this);
    version->setObjectName(QStringLiteral("VersionLabel"));
    auto* width = new QLabel(BuildWidthLine(), this);
    width->setObjectName(QStringLiteral("BuildWidthLabel"));
    for (QLabel* line : {version, width})
        line->setAlignment(Qt::AlignCenter);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 12);
    column->addWidget(logo);
    column->addSpacing(8);
    column->addWidget(version);
    column->addWidget(width);
    column->addSpacing(12);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(ok);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it and its
    // final size is known by the time it is shown.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

// Centred only once shown: its layout gives it its final size, and the window its frame, then.
void TSplashform::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreForm(this);
}
