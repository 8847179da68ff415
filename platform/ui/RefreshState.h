#pragma once

// States of the pull-to-refresh header and footer.
enum class RefreshState {
    Idle,  // at rest
    Pulling,  // pulled past the point where letting go starts a refresh
    Refreshing,  // the refresh runs
    NoMoreData,  // footer only: the list is complete
};
