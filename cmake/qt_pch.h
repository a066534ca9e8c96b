// Qt headers that nearly every windowed module includes; precompiled once per target.
#pragma once
#include <QtCore/QtCore>
#include <QtGui/QtGui>
#include <QtWidgets/QtWidgets>
